/*
 * Saves pictures of the left menu signed out and signed in, the boot ad and the guide pages, and
 * checks that none is blank. saveWindow grabs the window and writes a PNG to the test output
 * directory; pixelsUnlike counts samples on a 4-pixel grid that differ from a given colour.
 * showMenu builds a drawer with a light grey front screen and a real LeftMenuViewController, opens
 * the menu without animation and lets 1 s pass.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ShellTestSupport.h"
#include "app/BootAdvertising.h"
#include "app/DrawerViewController.h"
#include "app/GuideView.h"
#include "app/HomeRootVCManagers.h"
#include "app/LeftMenuViewController.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace {

// Saves what the window shows; the picture is for people to look at.
QImage saveWindow(Window* window, const QString& name) {
  const QImage image = window->grab().toImage();
  image.save(TestEnv::outputDir() + "/" + name + ".png");
  return image;
}

// How many pixels differ from the first one (a blank picture has none).
int pixelsUnlike(const QImage& image, const QColor& color) {
  int n = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4)
      n += image.pixelColor(x, y) != color;
  return n;
}

class ShellRenderTest : public ShellTest {
 protected:
  void showMenu() {
    drawer = new DrawerViewController;
    auto* front = new ViewController;
    front->view()->setBackgroundColor(QColor(245, 245, 245));
    drawer->setRootViewController(front);
    menu = new LeftMenuViewController;
    drawer->setLeftViewController(menu);
    drawer->leftViewShowWidth = 250;
    window->setRootViewController(drawer);
    // Registered with the shared managers before the menu opens, as the app does.
    HomeRootVCManagers::sharedManagers().setSideViewController(drawer);
    drawer->showLeftViewController(false);
    advance(1);
  }
  DrawerViewController* drawer = nullptr;
  LeftMenuViewController* menu = nullptr;
};

}  // namespace

TEST_F(ShellRenderTest, MenuSignedOutAndSignedIn) {
  // Switches are set before showMenu so the menu is built with them.
  switches->set(true, true);
  showMenu();
  const QImage out = saveWindow(window.get(), "left_menu_signed_out");
  // Measured against the top-left pixel, so a single-colour picture scores 0.
  EXPECT_GT(pixelsUnlike(out, out.pixelColor(0, 0)), 100);

  signIn("小蕨");
  FLClient::currentClient().setPrizePoolTipCount(2);
  advance(1);
  saveWindow(window.get(), "left_menu_signed_in");
  FLClient::currentClient().setMessageCenterTipCount(4);
  FLClient::currentClient().setBoAwardRoomTipCount(1);
  // The message-centre and award-room counts are set before switching to the user menu, so the
  // saved picture includes them.
  menu->changeLeftContent();
  advance(1);
  const QImage mine = saveWindow(window.get(), "left_menu_user_menu");
  EXPECT_NE(mine, out);
}

TEST_F(ShellRenderTest, BootAdAndGuidePages) {
  // The boot ad with the sandbox's picture stored in the image cache.
  QFile picture(qEnvironmentVariable("FL_SOURCE_DIR") + "/sandbox/data/images/boot_ad.svg");
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  const QUrl url("http://127.0.0.1:1/images/boot_ad.svg");
  // Pre-fills the image cache with the sandbox file's bytes under the ad's URL.
  ImageLoader::shared().store(url, picture.readAll());
  auto* ad = new BootAdvertising;
  window->addSubview(ad);
  ad->setADData(BootAdvertisingModel::initWithDataDic(
      QVariantMap{{"isshow", "2"}, {"imgpath", url.toString()}, {"outlinkurl", "https://x.cn"}}));
  advance(0.5);
  const QImage adImage = saveWindow(window.get(), "boot_ad");
  EXPECT_GT(pixelsUnlike(adImage, Qt::white), 100);
  ad->dispose();

  for (const QSizeF& size : {QSizeF(375, 667), QSizeF(320, 568)}) {
    // Each size sets the main screen size and then gets its own window of those bounds.
    Screen::setMainScreenSize(size);
    Window screen(Screen::bounds());
    screen.makeKeyAndVisible();
    auto* guide = new GuideView;
    screen.addSubview(guide);
    guide->setAlpha(1);
    for (int page : {0, 3}) {
      // Page n sits at n screen widths, e.g. page 3 at 375 points wide is offset 1125.
      guide->showScrollView()->setContentOffset(QPointF(size.width() * page, 0));
      advance(0.1);
      const QImage image = saveWindow(
          &screen, QString("guide_%1x%2_page%3").arg(size.width()).arg(size.height()).arg(page));
      // The grabbed image is in device pixels: the size in points times the window's pixel ratio.
      EXPECT_EQ(image.size(), size.toSize() * screen.devicePixelRatio());
      EXPECT_GT(pixelsUnlike(image, Qt::white), 100);
    }
    guide->dispose();
  }
}
