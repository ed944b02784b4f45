#include <gtest/gtest.h>

#include <QPointer>
#include <cmath>

#include "GamesTestSupport.h"
#include "HomeTestSupport.h"
#include "core/ui/FLAlertView.h"
#include "home/FLRultShowView.h"
#include "home/FLRultView.h"
#include "home/HomeADCarousel.h"
#include "home/HomeADCollectionViewCell.h"
#include "home/HongBaoActionView.h"
#include "home/HongBaoOpenItem.h"
#include "home/HongBaoOpenView.h"
#include "home/RulesTextView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

class HongBaoViewsTest : public GamesTest {};

// Red envelopes against the sandbox: 1001 (kind 1) and 1007 (no kind sent)
// carry one, 1002 none.
class HongBaoHomeTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    HomeShell::shared().judgeLogin = [this](ViewController*) {
      ++loginAsked;
      return UserInfoItem::sharedUser().isLogin();
    };
  }
  static int indexOf(HomeADListViewController* screen, const QString& advid) {
    for (int i = 0; i < screen->adListArray().size(); ++i)
      if (screen->adListArray().at(i).advid() == advid) return i;
    return -1;
  }
  static void goToPage(HomeADListViewController* screen, int page) {
    HomeADCarousel* carousel = screen->adCollectionView();
    carousel->setContentOffset(QPointF(page * carousel->bounds().width(), 0));
    advance(0.3);
  }
  static HomeADCollectionViewCell* cell(HomeADListViewController* screen, const QString& advid) {
    return screen->adCollectionView()->cellForItem(indexOf(screen, advid));
  }
  int envelopeRequests() const {
    int n = 0;
    for (const HttpRequest& request : sandbox.server.received())
      n += request.path.endsWith("toGetRedEnvelope.do");
    return n;
  }
  static QList<HongBaoOpenView*> openViews() {
    QList<HongBaoOpenView*> views;
    for (Window* w : Application::windows())
      for (View* v : w->subviews())
        if (auto* open = qobject_cast<HongBaoOpenView*>(v)) views << open;
    return views;
  }
  // Taps the card's envelope and waits for the reply and the screen it leaves.
  bool tapEnvelope(HomeADCollectionViewCell* c) {
    const int before = envelopeRequests();
    c->hongBaoActionView()->hongbaoTap();
    return Settle::until([&] { return envelopeRequests() > before && !ProgressHUD::isVisible(); });
  }
  void saveGames(const QString& name) {
    QDir().mkpath(TestEnv::outputDir() + "/games");
    window->grab().toImage().save(TestEnv::outputDir() + "/games/" + name);
  }
  int loginAsked = 0;
};

}  // namespace

// The card's envelope plays its ten frames, 2 s a cycle, without end; a tap
// runs the block when one is set.
TEST_F(HongBaoViewsTest, ActionView) {
  HongBaoActionView envelope;
  EXPECT_EQ(envelope.hongBaoImageView()->animationImages().size(), 10);
  EXPECT_TRUE(envelope.hongBaoImageView()->isAnimating());
  envelope.hongbaoTap();  // no block: nothing
  int taps = 0;
  envelope.touchHongBao = [&] { ++taps; };
  window->addSubview(&envelope);
  ASSERT_TRUE(Touch::tap(&envelope));
  EXPECT_EQ(taps, 1);
  advance(5);
  EXPECT_TRUE(envelope.hongBaoImageView()->isAnimating());
  envelope.removeFromSuperview();
}

// The opening by type: 1 and 2 play their six frames once and stay open;
// another type has no frames and keeps "hongbao_open_yb_0"; the text shows
// 1.0 s after the start in every case; setType alone keeps the frames.
TEST_F(HongBaoViewsTest, OpenItemByType) {
  struct Case {
    int type;
    int frames;
    QString still;
  };
  for (const Case& c : {Case{1, 6, "hongbao_open_yb_5"}, Case{2, 6, "hongbao_open_xj_5"},
                        Case{3, 0, "hongbao_open_yb_0"}, Case{0, 0, "hongbao_open_yb_0"}}) {
    SCOPED_TRACE(c.type);
    HongBaoOpenItem item;
    EXPECT_EQ(item.hongBaoImageView()->image().name(), "hongbao_open_yb_0");
    item.setHongBaoType(c.type);
    item.setPrizeInfo("恭喜您获得1.88元红包");
    EXPECT_EQ(item.hongBaoImageView()->animationImages().size(), c.frames);
    item.startOpen();
    EXPECT_EQ(item.hongBaoImageView()->image().name(), c.still);
    EXPECT_EQ(item.hongBaoImageView()->isAnimating(), c.frames > 0);
    advance(0.99);
    EXPECT_TRUE(item.prize()->isHidden());
    advance(0.02);
    EXPECT_FALSE(item.prize()->isHidden());
    EXPECT_FALSE(item.hongBaoImageView()->isAnimating());
  }
  HongBaoOpenItem item;
  item.setHongBaoType(2);
  item.setType(1);
  EXPECT_EQ(item.type(), 1);
  EXPECT_EQ(item.hongBaoImageView()->animationImages().first().name(), "hongbao_open_xj_0");
}

// The pop-up dims the screen, brings the envelope from (-100, 64) to the
// middle in 0.6 s and opens it; the text shows 1.0 s later; a tap fades it
// out in 0.3 s and frees it, also while it comes in.
TEST_F(HongBaoViewsTest, OpenView) {
  for (int type : {1, 2}) {
    QPointer<HongBaoOpenView> open = new HongBaoOpenView;
    open->setHongBaoType(type);
    open->setPrize(QString("恭喜您获得%1元红包").arg(type == 1 ? "1.88" : "4.88"));
    EXPECT_EQ(open->openItem()->frame().topLeft(), QPointF(-100, 64));
    ASSERT_TRUE(open->show());
    EXPECT_EQ(open->superview(), window.get());
    advance(0.59);
    EXPECT_FALSE(open->openItem()->hongBaoImageView()->isAnimating());
    advance(0.03);
    const QSizeF size = open->openItem()->frame().size();
    EXPECT_EQ(open->openItem()->frame().topLeft(),
              QPointF((375 - size.width()) / 2, (667 - size.height()) / 2));
    EXPECT_TRUE(open->openItem()->hongBaoImageView()->isAnimating());
    advance(1.0);
    EXPECT_FALSE(open->openItem()->prize()->isHidden());
    save(type == 1 ? "hongbao_open_coins.png" : "hongbao_open_cash.png");
    ASSERT_TRUE(Touch::tap(open.data(), QPointF(10, 10)));
    advance(HongBaoOpenView::kDismissSeconds + 0.05);
    EXPECT_TRUE(open.isNull());
  }
  QPointer<HongBaoOpenView> early = new HongBaoOpenView;
  early->setHongBaoType(1);
  early->show();
  advance(0.2);
  ASSERT_TRUE(Touch::tap(early.data(), QPointF(10, 10)));
  advance(1);
  EXPECT_TRUE(early.isNull());
}

// Cards with an envelope show it, others not; a guest's tap asks for the
// sign-in and keeps it; a granted envelope opens with its kind and the
// server's message, and the card loses its envelope for this screen; a new
// screen offers it again, and the server's refusal marks it too.
TEST_F(HongBaoHomeTest, EnvelopeOnCardsAndOpening) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen, 3));
  ASSERT_GE(indexOf(screen, "1001"), 0);
  HomeADCollectionViewCell* first = cell(screen, "1001");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->hongBaoActionView(), nullptr);
  EXPECT_EQ(first->hongBaoActionView()->frame().topLeft(), QPointF(0, 0));
  advance(0.5);
  saveGames("hongbao_card.png");
  goToPage(screen, indexOf(screen, "1002"));
  ASSERT_NE(cell(screen, "1002"), nullptr);
  EXPECT_EQ(cell(screen, "1002")->hongBaoActionView(), nullptr);
  goToPage(screen, indexOf(screen, "1001"));
  first = cell(screen, "1001");

  // A guest: the login gate, no request, the envelope stays.
  first->hongBaoActionView()->hongbaoTap();
  EXPECT_EQ(loginAsked, 1);
  EXPECT_EQ(envelopeRequests(), 0);
  EXPECT_NE(first->hongBaoActionView(), nullptr);

  ASSERT_TRUE(signInSandbox());
  ASSERT_TRUE(tapEnvelope(first));
  ASSERT_EQ(openViews().size(), 1);
  EXPECT_EQ(openViews().first()->openItem()->type(), 1);
  EXPECT_EQ(openViews().first()->openItem()->prize()->text(), "恭喜您获得1.88元红包");
  EXPECT_EQ(screen->hongbaoOpendADList(), QStringList{"1001"});
  EXPECT_EQ(cell(screen, "1001")->hongBaoActionView(), nullptr);
  Touch::tap(openViews().first(), QPointF(5, 5));
  advance(1);
  EXPECT_TRUE(openViews().isEmpty());

  // A new home screen offers it again; the server refuses a second opening.
  HomeADListViewController* again = openHome();
  ASSERT_TRUE(waitForAds(again, 3));
  HomeADCollectionViewCell* offered = cell(again, "1001");
  ASSERT_NE(offered->hongBaoActionView(), nullptr);
  ASSERT_TRUE(tapEnvelope(offered));
  EXPECT_TRUE(openViews().isEmpty());
  ASSERT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  EXPECT_EQ(FLAlertView::alertsOnScreen().first()->titleLabel()->text(), "提示");
  EXPECT_EQ(FLAlertView::alertsOnScreen().first()->msgLabel()->text(), "您已经领过这个红包了");
  FLAlertView::dismissNewest();
  EXPECT_EQ(again->hongbaoOpendADList(), QStringList{"1001"});
  again->adCollectionView()->reloadData();
  advance(0.1);
  EXPECT_EQ(cell(again, "1001")->hongBaoActionView(), nullptr);
}

// A transport failure shows its text and leaves the ad unmarked: the envelope
// comes back when the card is configured again. The envelope opened is the
// tapped card's, even when another card is in view.
TEST_F(HongBaoHomeTest, TransportFailureAndTheTappedCard) {
  ASSERT_TRUE(signInSandbox());
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen, 4));
  // A pull past the first card (a negative offset) is no card index.
  screen->adCollectionView()->setContentOffset(QPointF(-30, 0));
  advance(0.3);
  screen->adCollectionView()->setContentOffset(QPointF(0, 0));
  advance(0.3);
  sandbox.server.script("/wlp/modeal_618/toGetRedEnvelope.do",
                        HttpResponse{200, "text/html", "<html>"});
  HomeADCollectionViewCell* first = cell(screen, "1001");
  ASSERT_TRUE(tapEnvelope(first));
  ASSERT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  EXPECT_EQ(FLAlertView::alertsOnScreen().first()->msgLabel()->text(), "网络错误,请检查网络设置!");
  FLAlertView::dismissNewest();
  EXPECT_TRUE(screen->hongbaoOpendADList().isEmpty());
  EXPECT_EQ(first->hongBaoActionView(), nullptr);  // gone until configured again
  screen->adCollectionView()->reloadItem(indexOf(screen, "1001"));
  advance(0.1);
  EXPECT_NE(cell(screen, "1001")->hongBaoActionView(), nullptr);
  sandbox.server.clearScripts();

  // 1007's card, tapped while the card in view is another one.
  const int page = indexOf(screen, "1007");
  ASSERT_GT(page, 0);
  goToPage(screen, page);
  HomeADCollectionViewCell* tapped = cell(screen, "1007");
  ASSERT_NE(tapped, nullptr);
  ASSERT_NE(tapped->hongBaoActionView(), nullptr);
  HomeADCarousel* carousel = screen->adCollectionView();
  carousel->setContentOffset(QPointF((page - 0.6) * carousel->bounds().width(), 0));
  EXPECT_NE(screen->oldSelectedIndex(), page);
  ASSERT_EQ(cell(screen, "1007"), tapped);
  ASSERT_TRUE(tapEnvelope(tapped));
  ASSERT_EQ(openViews().size(), 1);
  EXPECT_EQ(openViews().first()->openItem()->type(), 1);  // no kind in the reply
  EXPECT_EQ(openViews().first()->openItem()->prize()->text(), "恭喜您获得7.88元红包");
  EXPECT_EQ(screen->hongbaoOpendADList(), QStringList{"1007"});
  EXPECT_EQ(tapped->hongBaoActionView(), nullptr);
  Touch::tap(openViews().first(), QPointF(5, 5));
  advance(1);
}

// The card's rules button's pop-up: the shake rules; any tap slides it down
// by the screen's height and fades it out in 0.5 s.
TEST_F(HongBaoViewsTest, RulesPopup) {
  QPointer<FLRultShowView> rules = new FLRultShowView;
  ASSERT_TRUE(rules->show(1));
  advance(0.1);
  EXPECT_EQ(rules->rultView()->contentTitleLabel()->text(), FLRultView::kShakeTitle);
  save("rules.png");
  // The text: 3-point lines, 6-point paragraphs, from the top of its view;
  // the background stretches between caps of half its size.
  RulesTextView* text = rules->rultView()->contentTextView();
  EXPECT_EQ(text->lineSpacing(), 3);
  EXPECT_EQ(text->paragraphSpacing(), 6);
  const Image back = rules->rultView()->backimageView()->image();
  EXPECT_TRUE(back.isResizable());
  EXPECT_EQ(back.capInsets().left, std::floor(back.size().width() / 2));
  EXPECT_EQ(back.capInsets().top, std::floor(back.size().height() / 2));
  const QImage shown = window->grab().toImage();
  const QRectF box = text->convertRect(text->bounds(), nullptr);
  const double used = text->textHeight(box.width());
  ASSERT_LT(used, box.height());
  auto inkRows = [&](double from, double to) {
    int rows = 0;
    for (int y = int(from); y < int(to); ++y) {
      bool ink = false;
      for (int x = int(box.left()); x < int(box.right()) && !ink; ++x)
        ink = qGray(shown.pixel(x, y)) < 100;
      rows += ink;
    }
    return rows;
  };
  EXPECT_GT(inkRows(box.top(), box.top() + 8), 0);            // the first line at the top
  EXPECT_EQ(inkRows(box.top() + used + 2, box.bottom()), 0);  // nothing under the text
  // Halfway down its left margin the panel shows its own fill, not a gap.
  const QRectF panel = rules->rultView()->convertRect(rules->rultView()->bounds(), nullptr);
  EXPECT_EQ(QColor(shown.pixel(QPointF(panel.left() + 8, panel.center().y()).toPoint())),
            QColor("#fff8ec"));
  ASSERT_TRUE(Touch::tap(rules->rultView()));
  advance(0.25);
  EXPECT_GT(rules->presentationFrame().top(), 100);
  EXPECT_LT(rules->presentationAlpha(), 0.9);
  advance(0.3);
  EXPECT_TRUE(rules.isNull());
}
