#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/ui/RefreshViews.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"

namespace {

double luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The title's contrast as painted: inside the outline, the colour most
// pixels show is the ground, the one farthest from it the ink.
double paintedContrast(const QImage& shot, const QRect& button) {
  const QRect area = button.adjusted(2, 2, -2, -2) & shot.rect();
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ++counts[shot.pixel(x, y) | 0xff000000u];
  const QRgb ground =
      std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
        return a.second < b.second;
      })->first;
  double farthest = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    farthest = std::max(farthest, contrast(QColor(ground), QColor(it.key())));
  return farthest;
}

using RefreshButtonTest = UiTest;

// On every backdrop the screens give it, the title reads (4.5:1 or more, as
// painted). Where the grey outline already reads (a dark backdrop) it keeps
// that look; a backdrop that changes under it (the theme colour follows the
// ads) is followed at the next paint.
TEST_F(RefreshButtonTest, TitleReadsOnEveryBackdrop) {
  const struct {
    const char* name;
    QColor behind;
    bool keepsOutline;
  } cases[] = {
      {"theme-default", UIColorHexBinary::defineGlobalColor(), false},
      {"theme-red", QColor("#E8573C"), false},
      {"theme-blue", QColor("#2F7BD9"), false},
      {"theme-yellow", QColor("#E0A21B"), false},
      {"light-grey", UIColorHexBinary::backgroundLightGrayColor(), false},
      {"white-translucent", QColor(255, 255, 255, 128), false},  // over the black window
      {"dark", QColor("#202020"), true},
      {"black", QColor(Qt::black), true},
  };
  QDir().mkpath(TestEnv::outputDir());
  auto* screen = new View(window->bounds());
  window->addSubview(screen);
  // As the screens place it: on a transparent list over the screen's colour.
  auto* list = new View(QRectF(20, 100, 335, 400));
  screen->addSubview(list);
  auto* reload = new RefreshBtnView;
  reload->setCenter(list->bounds().center());
  list->addSubview(reload);
  const QRect button =
      reload->refreshBtn()->convertRect(reload->refreshBtn()->bounds(), window.get()).toRect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen->setBackgroundColor(c.behind);
    const QImage shot = window->grab().toImage();
    shot.copy(button.adjusted(-20, -20, 20, 20))
        .save(TestEnv::outputDir() + "/refresh-button-" + c.name + ".png");
    EXPECT_GE(paintedContrast(shot, button), 4.5);
    if (c.keepsOutline) {
      EXPECT_EQ(reload->refreshBtn()->titleColor(), UIColorHexBinary::secondaryTextGrayColor());
      EXPECT_EQ(reload->refreshBtn()->backgroundColor().alpha(), 0);
    }
  }
}

}  // namespace
