/*
 * Renders the real home and left-menu screens into PNG files and checks that they are not blank,
 * and that the system font has real Chinese glyphs. colourCount samples a coarse grid with the low
 * bits of each channel masked, so near-identical antialiasing shades collapse into one colour;
 * render draws centred black text on a white 120×40 image. The fixture registers the app and home
 * screens first, because the storyboard lookups that build the drawer need them.
 */
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>

#include "app/AppDelegate.h"
#include "app/DrawerViewController.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "home/HomeScreens.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UiTestSupport.h"

namespace {

// Distinct colours of a picture, coarsely: a blank render has one or two.
int colourCount(const QImage& img) {
  QSet<QRgb> seen;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3)
      seen.insert(img.pixel(x, y) & 0xf0f0f0);
  return int(seen.size());
}

QImage render(const QString& text, const QFont& font) {
  QImage img(120, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(img.rect(), Qt::AlignCenter, text);
  return img;
}

}  // namespace

class RenderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both registrations must come before the getControllerByStoryboardName calls below.
    AppDelegate::registerScreens();
    HomeScreens::registerScreens();
    drawer = new DrawerViewController;
    drawer->leftViewShowWidth = 250;
    drawer->setRootViewController(
        UIViewControllerFLNavBar::getControllerByStoryboardName("HomeAD", "HomeADListNav"));
    drawer->setLeftViewController(UIViewControllerFLNavBar::getControllerByStoryboardName(
        "LeftMenu", "LeftMenuViewController"));
    window->setRootViewController(drawer);
    advance(0.1);
  }
  // Saves the shot for people to look at, then checks the phone size and that more than four
  // coarse colours appear.
  QImage shoot(const QString& name) {
    const QImage img = window->grab().toImage();
    EXPECT_TRUE(img.save(TestEnv::outputDir() + "/" + name + ".png"));
    EXPECT_EQ(img.size(), QSize(375, 667));
    EXPECT_GT(colourCount(img), 4) << name.toStdString();
    return img;
  }
  DrawerViewController* drawer = nullptr;
};

TEST_F(RenderTest, ChineseTextIsDrawnWithRealGlyphs) {
  const QFont font = Fonts::system(20);
  const QFontMetrics fm(font);
  for (const QChar c : QString::fromUtf8("提示确定"))
    EXPECT_TRUE(fm.inFont(c)) << int(c.unicode());
  // A known-missing glyph draws a box; real text draws differently.
  const QImage tip = render(QString::fromUtf8("提示"), font);
  const QImage box = render(QString(QChar(0xE000)) + QChar(0xE000), font);
  EXPECT_NE(tip, box);
  // Two different strings must also draw differently, so the check above cannot pass simply
  // because every character comes out the same.
  EXPECT_NE(tip, render(QString::fromUtf8("确定"), font));
}

TEST_F(RenderTest, DrawerClosedOpenAlertAndHud) {
  const QImage closed = shoot("drawer_closed");
  drawer->showLeftViewController(true);
  advance(0.4);
  const QImage open = shoot("drawer_open");
  EXPECT_NE(closed, open);
  // The menu shows at the left while open; the home list (whose background
  // also takes the theme colour) while closed.
  EXPECT_NE(open.copy(0, 0, 250, 667), closed.copy(0, 0, 250, 667));
  // The menu is closed without animation before the alert, so the alert shot shows over the home
  // list.
  drawer->hideSideViewController(false);
  advance(0.1);
  FLAlertView::showAlertTitle(QString::fromUtf8("提示"),
                              QString::fromUtf8("网络错误,请检查网络设置!"),
                              {QString::fromUtf8("确定")});
  advance(0.3);
  shoot("alert");
  FLAlertView::dismissNewest();
  advance(0.3);
  ProgressHUD::showWithStatus(QString::fromUtf8("加载中..."));
  advance(0.2);
  shoot("hud");
  // Shot at once, with no clock advance after the success status replaces the loading one.
  ProgressHUD::showSuccessWithStatus(QString::fromUtf8("收藏成功"));
  shoot("hud_success");
  ProgressHUD::dismiss();
}
