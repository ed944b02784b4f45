#include <QImage>
#include <QUrl>

#include "JourneyRunner.h"
#include "core/net/OfficialSettings.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

namespace {

// The table row a view lies in.
View* rowOf(View* view) {
  while (view && !qobject_cast<TableViewCell*>(view))
    view = view->superview();
  return view;
}

// The view inside `root` that shows `text`.
View* inside(View* root, const QString& text) {
  if (!root) return nullptr;
  if (JourneyApp::textOf(root) == text) return root;
  for (View* sub : root->subviews())
    if (View* found = inside(sub, text)) return found;
  return nullptr;
}

// The first button inside `root`.
Button* buttonIn(View* root) {
  if (auto* button = qobject_cast<Button*>(root)) return button;
  for (View* sub : root ? root->subviews() : QList<View*>())
    if (Button* found = buttonIn(sub)) return found;
  return nullptr;
}

// The bar at the foot of the screen that holds `view`: its outermost
// container no taller than a bar.
View* barOf(View* view) {
  while (view && view->superview() && JourneyApp::frameOf(view->superview()).height() < 100)
    view = view->superview();
  return view;
}

// What the picture of a step shows inside `rect` (window points): the light
// pixels of a word and the darker ones of the pill under it.
struct Ink {
  int light = 0;
  int dark = 0;
};
Ink inkIn(const QString& picture, const QRectF& rect) {
  const QImage image(picture);
  Ink ink;
  const QRect r = rect.toAlignedRect() & image.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const int gray = qGray(image.pixel(x, y));
      ink.light += gray > 225;
      ink.dark += gray < 150;
    }
  return ink;
}

// The word of the detail control stands out on its pill, in the picture of
// this step.
void expectWordOnPill(JourneyApp& app, View* word, const QString& step) {
  const QString picture = app.shot(step);
  // The pill's inside, clear of its round ends.
  const QRectF pill = JourneyApp::frameOf(word->superview()).adjusted(8, 3, -8, -3);
  const Ink ink = inkIn(picture, pill);
  EXPECT_GT(ink.light, 15) << step.toStdString() << ": no word on the pill";
  EXPECT_GT(ink.dark, pill.width() * pill.height() / 3) << step.toStdString() << ": no pill";
}

}  // namespace

// A prize row of the ad's detail: its detail control says "详情" on its pill,
// pressed or not, and opens the prize's detail; scrolled to its end, the
// detail's last row lies wholly above the action bar; its "客服电话" row shows
// and dials the service's configured hotline.
JOURNEY(PrizeRowDetail, nullptr) {
  QList<QUrl> dialled;
  UrlOpener::setHandler([&](const QUrl& url) {
    dialled << url;
    return true;
  });
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  app->drag({187, 420}, {187, 180}, 0.25, 8);
  ASSERT_TRUE(app->waitForText("商家商品/奖品"));
  ASSERT_TRUE(app->waitUntilSettled());
  // The prize rows scrolled up into sight, above the comment bar.
  app->drag({187, 500}, {187, 250}, 0.3, 10);
  ASSERT_TRUE(app->waitUntilSettled());
  View* row = rowOf(app->find("星河手机代金券"));
  ASSERT_TRUE(row);
  ASSERT_TRUE(JourneyApp::wholeInSight(row)) << JourneyApp::frameOf(row).bottom();
  View* word = inside(row, "详情");
  ASSERT_TRUE(word) << "the row's detail control carries no word";
  ASSERT_TRUE(app->find("详情"));
  const QPointF control = JourneyApp::frameOf(word).center();
  EXPECT_EQ(app->textNear(control), "详情");
  EXPECT_TRUE(qobject_cast<Button*>(app->viewAt(control)))
      << "a tap on the word reaches no control";
  expectWordOnPill(*app, word, "row");

  // Held: the pressed picture, the word still on it; let go: the detail.
  app->press(control);
  app->run(0.2);
  auto* pill = qobject_cast<ImageView*>(word->superview());
  ASSERT_TRUE(pill);
  EXPECT_EQ(pill->image().name(), "prize_state_h");
  expectWordOnPill(*app, word, "row-pressed");
  app->release(control);
  ASSERT_TRUE(app->waitForText("立即购买"));
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("prize-detail");

  // Scrolled to the end: the last row above the bar.
  const double barTop = JourneyApp::frameOf(barOf(app->find("立即购买"))).top();
  EXPECT_NEAR(barTop, 667 - 60, 1);
  for (int i = 0; i < 6; ++i)
    app->drag({187, 520}, {187, 160}, 0.3, 10);
  ASSERT_TRUE(app->waitUntilSettled());
  app->shot("prize-detail-end");
  View* last = rowOf(app->findContaining("兑换地址:"));
  ASSERT_TRUE(last) << app->visibleTexts().join(" | ").toStdString();
  EXPECT_LE(JourneyApp::frameOf(last).bottom(), barTop + 0.5)
      << "the last row ends at " << JourneyApp::frameOf(last).bottom() << ", under the bar at "
      << barTop;

  // The service row: the configured hotline, dialled.
  QString hotline = OfficialSettings::shared().hotline;
  ASSERT_FALSE(hotline.isEmpty());
  hotline.remove('-');
  View* service = rowOf(app->find("客服电话:" + hotline));
  ASSERT_TRUE(service) << app->visibleTexts().join(" | ").toStdString();
  ASSERT_TRUE(app->tap(buttonIn(service)));
  ASSERT_TRUE(app->tapText("呼叫"));
  app->run(0.5);
  app->shot("dialled");
  ASSERT_EQ(dialled.size(), 1);
  EXPECT_EQ(dialled[0].toString(), "tel:" + hotline);
  UrlOpener::setHandler({});
}
