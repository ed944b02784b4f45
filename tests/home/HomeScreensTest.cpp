#include <gtest/gtest.h>

#include <QImage>

#include "core/ui/BaseViewController.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/HomeADListPlaceholderViewController.h"
#include "home/HomeScreens.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/UiTestSupport.h"

namespace {

class HomeScreensTest : public UiTest {};

// The screen a storyboard pair gives, under its navigation controller.
ViewController* topScreen(ViewController* made) {
  auto* nav = dynamic_cast<NavigationController*>(made);
  return nav ? nav->topViewController() : nullptr;
}

Label* findLabel(View* root, const QString& text) {
  for (View* child : root->subviews()) {
    if (auto* label = dynamic_cast<Label*>(child); label && label->text() == text) return label;
    if (Label* found = findLabel(child, text)) return found;
  }
  return nullptr;
}

}  // namespace

// The home entry's root screen is the placeholder until the real list takes
// its names; a screen already registered under them is kept.
TEST_F(HomeScreensTest, RegistersThePlaceholderOnlyWhileTheNamesAreFree) {
  HomeScreens::registerScreens();
  ASSERT_TRUE(Storyboard::hasScreen("HomeAD", "HomeADListNav"));
  std::unique_ptr<ViewController> made(Storyboard::instantiate("HomeAD", "HomeADListNav"));
  EXPECT_NE(dynamic_cast<HomeADListPlaceholderViewController*>(topScreen(made.get())), nullptr);

  Storyboard::registerScreen("HomeAD", "HomeADListNav",
                             [] { return new BaseNavigationViewController(new ViewController); });
  HomeScreens::registerScreens();
  std::unique_ptr<ViewController> kept(Storyboard::instantiate("HomeAD", "HomeADListNav"));
  ViewController* top = topScreen(kept.get());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(dynamic_cast<HomeADListPlaceholderViewController*>(top), nullptr);
}

// The placeholder as the drawer shows it: the home title, the note in the
// palette's secondary grey on the light grey page.
TEST_F(HomeScreensTest, PlaceholderRenders) {
  auto* nav = new BaseNavigationViewController(new HomeADListPlaceholderViewController);
  window->setRootViewController(nav);
  advance(0.1);
  ViewController* screen = nav->topViewController();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), HomeADListPlaceholderViewController::kTitle);
  Label* note = findLabel(screen->view(), HomeADListPlaceholderViewController::kNote);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->textColor(), UIColorHexBinary::secondaryTextGrayColor());
  EXPECT_EQ(screen->view()->backgroundColor(), UIColorHexBinary::backgroundLightGrayColor());

  const QImage image = window->grab().toImage();
  EXPECT_TRUE(image.save(TestEnv::outputDir() + "/home_placeholder.png"));
  EXPECT_EQ(image.size(), QSize(375, 667));
  // The note is drawn: its grey appears on the page.
  bool greyFound = false;
  for (int y = 240; y < 340 && !greyFound; ++y)
    for (int x = 0; x < image.width() && !greyFound; ++x)
      greyFound = image.pixelColor(x, y).red() < 0xd0;
  EXPECT_TRUE(greyFound);
}
