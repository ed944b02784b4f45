#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "home/ADTypeChosePopView.h"
#include "home/AnnouncementView.h"
#include "home/FLRultShowView.h"
#include "home/FLRultView.h"
#include "home/HomeADBottomWaveView.h"
#include "home/HomeTitleView.h"
#include "home/MyCollectView.h"
#include "home/RulesTextView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

class HomeViewsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::setMainScreenSize(QSizeF(375, 667));
  }
};

QVariantList types(int n) {
  QVariantList list;
  for (int i = 1; i <= n; ++i)
    list << QVariantMap{{"typeid", QString::number(i)}, {"typename", QString("类%1").arg(i)}};
  return list;
}

}  // namespace

// Three 80-point buttons per row with equal gaps; rows of 50 points; the
// content grows only past the view's own height.
TEST_F(HomeViewsTest, ChooserGridLayout) {
  const double w = 335;  // the box on a 375-point screen
  const double gap = (w - 240) / 4;
  EXPECT_EQ(ADTypeChosePopView::buttonFrame(0, w), QRectF(gap, 0, 80, 30));
  EXPECT_EQ(ADTypeChosePopView::buttonFrame(2, w), QRectF(160 + 3 * gap, 0, 80, 30));
  EXPECT_EQ(ADTypeChosePopView::buttonFrame(3, w), QRectF(gap, 50, 80, 30));
  struct Case {
    int types;  // without "全部"
    int rows;
    int lastColumn;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{3, 2, 0}, Case{4, 2, 1}, Case{7, 3, 1}}) {
    ADTypeChosePopView chooser;
    chooser.addItems(types(c.types));
    ASSERT_EQ(chooser.btnArray().size(), c.types + 1);
    EXPECT_EQ(chooser.btnArray().first()->title(), ADTypeChosePopView::kAllTypesName);
    EXPECT_EQ(chooser.btnArray().first()->tag(), -1);
    const double width = chooser.contentView()->bounds().width();
    const double g = (width - 240) / 4;
    const QRectF last = chooser.btnArray().last()->frame();
    EXPECT_EQ(last, QRectF(g + c.lastColumn * (80 + g), 50 * (c.rows - 1), 80, 30)) << c.types;
    // A first build: the grid is taller than the empty content.
    EXPECT_EQ(chooser.contentView()->contentSize().height(), 50.0 * c.rows);
  }
  // Seven types and "全部": three rows, 150 points of content.
  EXPECT_EQ(ADTypeChosePopView::contentHeight(8, 0, 100), 150);
  EXPECT_EQ(ADTypeChosePopView::contentHeight(2, 100, 188), 188);
}

// The chosen type marks its button; "" or nothing marks "全部"; a choice
// hands back "" for all types and the id otherwise; the first showing posts
// the dismissal first; a tap on the box's edge dismisses.
TEST_F(HomeViewsTest, ChooserSelectionAndShowing) {
  auto* chooser = new ADTypeChosePopView;
  std::unique_ptr<ADTypeChosePopView> owned(chooser);
  chooser->addItems(types(3));
  chooser->setChoseType("2");
  EXPECT_TRUE(chooser->btnArray().at(2)->isSelected());
  EXPECT_FALSE(chooser->btnArray().first()->isSelected());
  chooser->setChoseType("");
  EXPECT_TRUE(chooser->btnArray().first()->isSelected());
  EXPECT_EQ(chooser->selectID(), "-1");

  QStringList posted;
  QObject owner;
  for (const char* name :
       {kFLNotificationForHomeADTypeViewShow, kFLNotificationForHomeADTypeViewDismiss})
    NotificationCenter::defaultCenter().addObserver(
        &owner, name, [&](const Notification& n) { posted << n.name; });
  UserDefaults::standard().set(kUserDefaultsADTypeList, types(2));
  chooser->show();
  EXPECT_EQ(posted, (QStringList{kFLNotificationForHomeADTypeViewDismiss,
                                 kFLNotificationForHomeADTypeViewShow}));
  advance(0.4);
  EXPECT_EQ(chooser->btnArray().size(), 3);  // built from the stored list

  QStringList chosen;
  chooser->choseTypeBlock = [&](const QString& type) { chosen << type; };
  chooser->chooseADWord(chooser->btnArray().first());
  advance(0.4);
  EXPECT_TRUE(chooser->isChooserHidden());
  EXPECT_EQ(chooser->superview(), nullptr);
  chooser->show();
  advance(0.4);
  chooser->chooseADWord(chooser->btnArray().at(2));
  advance(0.4);
  EXPECT_EQ(chosen, (QStringList{"", "2"}));

  chooser->show();
  advance(0.4);
  const QRectF box = chooser->backview()->frame();
  Touch::tap(chooser, QPointF(box.center().x(), box.center().y()));
  advance(0.4);
  EXPECT_FALSE(chooser->isChooserHidden());
  Touch::tap(chooser, QPointF(box.center().x(), box.top()));
  advance(0.4);
  EXPECT_TRUE(chooser->isChooserHidden());
}

// The item that stands for an ad: the index itself at first or in short
// lists, the last three slots for the last three ads, the middle otherwise.
TEST_F(HomeViewsTest, WaveSlotRule) {
  struct Case {
    int index, count, slot;
  };
  for (const Case& c :
       {Case{0, 10, 0}, Case{3, 10, 3}, Case{4, 10, 3}, Case{6, 10, 3}, Case{7, 10, 4},
        Case{8, 10, 5}, Case{9, 10, 6}, Case{6, 7, 6}, Case{5, 7, 5}, Case{4, 8, 3}, Case{5, 8, 4},
        Case{5, 100, 3}, Case{99, 100, 6}})
    EXPECT_EQ(HomeADBottomWaveView::slotForIndex(c.index, c.count), c.slot)
        << c.index << "/" << c.count;
}

// A reset raises the first item with 1 and -count-; a selection raises its
// slot and lowers its neighbours; an index outside the list changes nothing;
// any item's tap reports the selected index.
TEST_F(HomeViewsTest, WaveSelectionAndReports) {
  struct Delegate : HomeADBottomWaveViewDelegate {
    QList<int> flown;
    void mushroomFlyed(int index) override { flown << index; }
  } delegate;
  HomeADBottomWaveView wave;
  wave.delegate = &delegate;
  const auto& items = wave.mushroomItems();
  ASSERT_EQ(items.size(), 7);
  EXPECT_DOUBLE_EQ(items.last()->frame().right(), wave.bounds().width());
  wave.setSelectedItemWithIndex(4, 1);
  advance(0.3);
  for (MushroomItemView* item : items)
    EXPECT_EQ(item->frame().y(), 35);

  wave.reloadADBottomWave(10);
  EXPECT_EQ(items.first()->frame().y(), 35);  // queued
  advance(0.05);
  EXPECT_EQ(items.first()->frame().y(), 0);
  EXPECT_EQ(items.first()->adValidNumLabel()->text(), "1");
  EXPECT_EQ(items.first()->adNumLabel()->text(), "-10-");

  wave.setSelectedItemWithIndex(5, 10);
  advance(0.3);
  EXPECT_EQ(wave.nowItemIndex(), 5);
  EXPECT_EQ(items.at(3)->frame().y(), 0);
  EXPECT_EQ(items.at(3)->adValidNumLabel()->text(), "6");
  EXPECT_EQ(items.at(2)->frame().y(), 35);
  EXPECT_EQ(items.at(2)->adValidNumLabel()->text(), "5");
  EXPECT_EQ(items.at(4)->adValidNumLabel()->text(), "7");
  wave.setSelectedItemWithIndex(-1, 10);
  wave.setSelectedItemWithIndex(10, 10);
  EXPECT_EQ(wave.nowItemIndex(), 5);

  items.last()->itemTapAction();
  items.first()->flyHighEnough();
  EXPECT_EQ(delegate.flown, (QList<int>{5, 5}));

  // Only a raised item bobs when its timer fires.
  const int raisedBobs = items.at(3)->bobCount();
  const int loweredBobs = items.at(2)->bobCount();
  advance(3.1);
  EXPECT_GT(items.at(3)->bobCount(), raisedBobs);
  EXPECT_EQ(items.at(2)->bobCount(), loweredBobs);
}

// Held, an item grows its head and a coin flies from it until the lift;
// dragging the held head up more than 50 points reports the current ad once
// and lands the coin; without the hold, only a flick past 50 points reports.
TEST_F(HomeViewsTest, WaveItemLongPressFlyAndFlick) {
  struct Delegate : HomeADBottomWaveViewDelegate {
    QList<int> flown;
    void mushroomFlyed(int index) override { flown << index; }
  } delegate;
  auto* wave = new HomeADBottomWaveView;
  wave->delegate = &delegate;
  window->addSubview(wave);
  wave->reloadADBottomWave(5);
  advance(0.6);
  MushroomItemView* item = wave->mushroomItems().first();
  const QRectF head = item->contentsView()->frame();
  const QPointF grip = head.center();

  Touch::press(item, grip);
  advance(0.8);
  EXPECT_TRUE(item->canFly());
  EXPECT_TRUE(item->isFlying());
  EXPECT_FALSE(item->coinFly()->isHidden());
  EXPECT_NEAR(item->contentsView()->frame().width(), head.width() * 1.5, 0.01);
  EXPECT_EQ(item->columnImageView()->frame().y(), item->bounds().height());
  Touch::move(item, grip - QPointF(0, 20));
  EXPECT_FALSE(item->isFlying());
  EXPECT_NEAR(item->contentsView()->frame().y(), head.y() - 20, 1.0);
  Touch::move(item, grip - QPointF(0, 70));
  Touch::release(item, grip - QPointF(0, 70));
  EXPECT_EQ(delegate.flown, QList<int>{0});
  advance(0.3);
  EXPECT_FALSE(item->canFly());
  EXPECT_TRUE(item->coinFly()->isHidden());
  EXPECT_EQ(item->contentsView()->frame(), head);

  // Held and let go where it was: no report, everything back.
  Touch::press(item, grip);
  advance(0.8);
  Touch::release(item, grip);
  advance(0.3);
  EXPECT_EQ(delegate.flown, QList<int>{0});
  EXPECT_FALSE(item->isFlying());
  EXPECT_EQ(item->contentsView()->frame(), head);

  // A quick flick needs no hold; a short one does nothing.
  Touch::pan(item, grip, grip - QPointF(0, 30), 0.1, 4);
  EXPECT_EQ(delegate.flown, QList<int>{0});
  Touch::pan(item, grip, grip - QPointF(0, 80), 0.1, 4);
  EXPECT_EQ(delegate.flown, (QList<int>{0, 0}));
}

// The queue plays in order, one scroll each; the host's block runs once,
// after the last; empty texts change nothing; short texts repeat to fill.
TEST_F(HomeViewsTest, AnnouncementQueue) {
  AnnouncementView bar(QRectF(0, 0, 375, 20));
  int completed = 0;
  bar.setCompleteBlock([&] { ++completed; });
  bar.addAnnouncement("");
  bar.addAnnouncement(QString());
  EXPECT_TRUE(bar.announcementList().isEmpty());
  bar.addAnnouncement("一");
  EXPECT_EQ(bar.announcementLabel()->text(), bar.announcementList().first());
  EXPECT_TRUE(bar.announcementList().first().startsWith("一   一   "));
  bar.addAnnouncement("二");
  bar.addAnnouncement("三");
  EXPECT_TRUE(bar.announcementLabel()->text().startsWith("一"));
  for (const char* next : {"二", "三"}) {
    bar.labelFinishedScroll(bar.announcementLabel());
    EXPECT_TRUE(bar.announcementLabel()->text().startsWith(next));
    EXPECT_EQ(completed, 0);
  }
  bar.labelFinishedScroll(bar.announcementLabel());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(bar.announcementList().isEmpty());
}

// A long announcement scrolls without a gap: its copy follows two points
// behind, so the bar never runs empty, and the round ends back at the start.
// The edges fade over five points: the right one whenever the text runs past
// it, the left one only while it moves. (The text's labels are painted white
// on a black bar here, to see exactly where text is drawn.)
TEST_F(HomeViewsTest, AnnouncementScrollsContinuouslyWithFadedEdges) {
  View backdrop(QRectF(0, 0, 375, 20));
  auto* bar = new AnnouncementView(backdrop.bounds());
  bar->setBackgroundColor(Qt::black);
  backdrop.addSubview(bar);
  int completed = 0;
  bar->setCompleteBlock([&] { ++completed; });
  bar->addAnnouncement(QString("本周六凌晨系统升级维护，届时暂停摇奖，请提前安排。").repeated(2));
  FLMarqueeLabel* label = bar->announcementLabel();
  for (Label* text : label->findChildren<Label*>())
    text->setBackgroundColor(Qt::white);
  const QRect strip = label->frame().toRect();
  // Grey levels along the strip's middle row.
  auto row = [&](const QString& png) {
    const QImage image = backdrop.grab().toImage();
    QDir().mkpath(TestEnv::outputDir() + "/home");
    image.save(TestEnv::outputDir() + "/home/" + png);
    QList<int> grey;
    for (int x = strip.left(); x <= strip.right(); ++x)
      grey << qGray(image.pixel(x, strip.center().y()));
    return grey;
  };
  // Columns inside the fades that show nothing.
  auto gaps = [](const QList<int>& grey) {
    int n = 0;
    for (int i = 5; i < grey.size() - 5; ++i)
      n += grey[i] < 128;
    return n;
  };
  const QList<int> home = row("announcement_home.png");
  EXPECT_GT(home.first(), 240);
  EXPECT_LT(home.last(), 60);
  EXPECT_GT(home[home.size() - 6], 240);
  EXPECT_EQ(gaps(home), 0);

  const double round = (label->textLabel()->frame().width() + 2) / AnnouncementView::kRate;
  advance(label->pause());
  double at = 0;
  for (double part : {0.3, 0.6, 0.85, 0.97}) {
    SCOPED_TRACE(part);
    advance(round * part - at);
    at = round * part;
    ASSERT_TRUE(label->isScrolling());
    const QList<int> moving = row(QString("announcement_%1.png").arg(int(part * 100)));
    EXPECT_LT(moving.first(), 60);
    EXPECT_LT(moving.last(), 60);
    EXPECT_LE(gaps(moving), 3);  // the two points between the text and its copy
  }
  advance(round - at + 0.1);
  EXPECT_EQ(label->textOffset(), 0);
  EXPECT_EQ(completed, 1);
}

// The title's arrow turns on the chooser's notifications; the collection
// title turns in 0.2 s; a title without its arrow ignores them.
TEST_F(HomeViewsTest, TitleArrowTurns) {
  HomeTitleView home;
  MyCollectView collect;
  int opened = 0;
  collect.showADTypeList = [&] { ++opened; };
  collect.titleButton()->sendActionsForControlEvents(Button::TouchUpInside);
  EXPECT_EQ(opened, 1);
  NotificationCenter::defaultCenter().post(kFLNotificationForHomeADTypeViewShow);
  advance(0.12);
  EXPECT_TRUE(home.titleTagImageView()->presentationTransform().isIdentity() == false);
  EXPECT_EQ(home.titleTagImageView()->transform().map(QPointF(1, 0)).x(), -1);
  NotificationCenter::defaultCenter().post(kFLNotificationForHomeADTypeViewDismiss);
  advance(0.3);
  EXPECT_TRUE(home.titleTagImageView()->transform().isIdentity());
  home.removeTitleTag();
  NotificationCenter::defaultCenter().post(kFLNotificationForHomeADTypeViewShow);
  advance(0.3);
  EXPECT_EQ(home.titleTagImageView(), nullptr);
}

// The rules panel: kind 1 the shake rules, kind 0 the room rules, grown by
// their factors; any other kind empties the text and keeps title and size.
TEST_F(HomeViewsTest, RulesPanelKinds) {
  FLRultView shake;
  shake.show(1);
  EXPECT_EQ(shake.contentTitleLabel()->text(), FLRultView::kShakeTitle);
  EXPECT_EQ(shake.contentTextView()->text(), FLRultView::shakeRules());
  EXPECT_EQ(shake.frame().size(), QSizeF(280 * 1.2, 300 * 1.3));
  EXPECT_EQ(shake.center(), QPointF(187.5, 333.5));
  FLRultView room;
  room.show(0);
  EXPECT_EQ(room.contentTitleLabel()->text(), FLRultView::kRoomTitle);
  EXPECT_EQ(room.frame().size(), QSizeF(280 * 1.2, 300 * 1.2));
  const QSizeF before = room.frame().size();
  room.show(5);
  EXPECT_EQ(room.contentTitleLabel()->text(), FLRultView::kRoomTitle);
  EXPECT_TRUE(room.contentTextView()->text().isEmpty());
  EXPECT_EQ(room.frame().size(), before);
  EXPECT_EQ(FLRultView::shakeRules().count('\n'), 4);
}
