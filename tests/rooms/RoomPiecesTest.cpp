#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/CountdownLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UiTestSupport.h"
#include "rooms/BoAwardHistoryViewController.h"
#include "rooms/BoAwardNotOpendViewController.h"
#include "rooms/BoAwardNotOpenedHeader.h"
#include "rooms/BoAwardProgressView.h"
#include "rooms/BoAwardRoomCell.h"
#include "rooms/BoAwardTableViewCell.h"
#include "rooms/BoCodeListAlartView.h"
#include "rooms/BoCodeListBottomView.h"

namespace {

using RoomPiecesTest = UiTest;

// The header's counts and the fill bar for a room's size and joins: "还差"
// never below 0, the fill within 0..1, and a room without a size empty.
TEST_F(RoomPiecesTest, FillAndMissingByJoinsAndSize) {
  const struct {
    qint64 joinnum, bousernum;
    double fill;
    QString people, percent;
  } cases[] = {
      {0, 0, 0, "0人参与/还差0人", "0"},        {3, 0, 0, "3人参与/还差0人", "0"},
      {0, 6, 0, "0人参与/还差6人", "0"},        {3, 6, 0.5, "3人参与/还差3人", "50"},
      {1, 3, 1.0 / 3, "1人参与/还差2人", "33"}, {6, 6, 1, "6人参与/还差0人", "100"},
      {9, 6, 1, "9人参与/还差0人", "100"},      {-2, 6, 0, "-2人参与/还差8人", "0"},
  };
  BoAwardProgressView bar(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.people.toStdString());
    const double fill = BoAwardProgressView::fillRatio(c.joinnum, c.bousernum);
    EXPECT_DOUBLE_EQ(fill, c.fill);
    EXPECT_EQ(BoAwardNotOpenedHeader::personNowText(c.joinnum, c.bousernum), c.people);
    bar.setProgress(fill);
    EXPECT_EQ(bar.progressLabel()->text(), c.percent);
    EXPECT_DOUBLE_EQ(bar.fillWidth(), bar.progressLine()->bounds().width() * c.fill);
  }
  // Whatever it is handed, the bar stays within its track.
  for (double p : {-0.5, 1.7, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    bar.setProgress(p);
    EXPECT_GE(bar.progress(), 0);
    EXPECT_LE(bar.progress(), 1);
    EXPECT_LE(bar.fillWidth(), bar.progressLine()->bounds().width());
  }
}

// Other users' phone numbers shown as names have their middle four digits
// masked; a nickname shows as it is; an entry without a nickname has no name.
TEST_F(RoomPiecesTest, ParticipantNames) {
  const struct {
    QVariantMap entry;
    QString shown;
  } cases[] = {
      {{{"nickname", "小王"}, {"phoneaccount", "x"}}, "小王"},
      {{{"nickname", ""}}, ""},
      {{{"phoneaccount", "13800138000"}}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BoAwardRoomCell::shownName(BoAwardRoomModelItem::initWithDataDic(c.entry)), c.shown);
  // The phone account arrives encrypted; set it as the record holds it.
  for (const auto& [phone, shown] :
       {std::pair<QString, QString>{"13800138000", "138****8000"}, {"1380013", "1380013"}}) {
    BoAwardRoomModelItem item;
    item.setField("nickname", "");
    item.setField("phoneaccount", phone);
    EXPECT_EQ(BoAwardRoomCell::shownName(item), shown);
  }
}

TEST_F(RoomPiecesTest, CountdownTextAndDrawTime) {
  EXPECT_EQ(BoAwardNotOpenedHeader::countdownText(0), "00天 00时  00`   00``");
  EXPECT_EQ(BoAwardNotOpenedHeader::countdownText(90061), "01天 01时  01`   01``");
  EXPECT_EQ(BoAwardNotOpenedHeader::countdownText(-5), "00天 00时  00`   00``");

  // A draw time that does not parse shows a zero countdown.
  BoAwardNotOpenedHeader header(375);
  window->addSubview(&header);
  header.setOpenTime("not a time");
  EXPECT_EQ(header.openTimeCounter()->text(), "00天 00时  00`   00``");
  header.removeFromSuperview();
}

TEST_F(RoomPiecesTest, HistoryTagsAndColours) {
  const struct {
    int state;
    QString text;
    QColor colour;
  } cases[] = {
      {-1, "【未开奖】", QColor(0x25, 0xd9, 0x11)},
      {0, "【未中奖】", QColor(Qt::red)},
      {1, "【恭喜中奖】", QColor(Qt::red)},
      {7, "【恭喜中奖】", QColor(Qt::red)},
  };
  BoAwardTableViewCell cell;
  for (const auto& c : cases) {
    cell.setHistoryAwardState(c.state);
    EXPECT_EQ(cell.awardState()->text(), c.text);
    EXPECT_EQ(cell.awardState()->textColor(), c.colour);
  }
  cell.setHistoryAwardOpenTime("2026-01-01 20:00:00");
  EXPECT_EQ(cell.awardOpenTime()->text(), "开奖时间:2026-01-01 20:00:00");

  // The first tab is "not drawn" whatever the item says; the second by "iswin".
  const auto item = [](const char* iswin) {
    return BoAwardHistoryModelItem::initWithDataDic(QVariantMap{{"iswin", iswin}});
  };
  using H = BoAwardHistoryViewController;
  EXPECT_EQ(H::rowState(H::kNotOpenedKey, item("1")), -1);
  EXPECT_EQ(H::rowState(H::kOpenedKey, item("1")), 1);
  EXPECT_EQ(H::rowState(H::kOpenedKey, item("0")), 0);
  EXPECT_EQ(H::rowState(H::kOpenedKey, item("")), 0);
}

// Five codes: the bar shows two, its pop-up all five; closing empties it.
TEST_F(RoomPiecesTest, CodeBarShowsTwoAndThePopUpAll) {
  const QStringList codes{"1000001", "1000002", "1000003", "1000004", "1000005"};
  auto* bar = new BoCodeListBottomView(QRectF(0, 0, 190, 40));
  window->addSubview(bar);
  bar->updateCodes(codes);
  EXPECT_EQ(bar->codesLabel()->text(), "1000001 1000002 ");
  int taps = 0;
  bar->chickAllCodeList = [&] { ++taps; };
  bar->chickList();
  EXPECT_EQ(taps, 1);

  QPointer<BoCodeListAlartView> popup(new BoCodeListAlartView);
  popup->showWithCodes(codes);
  advance(BoCodeListAlartView::kFadeIn);
  EXPECT_EQ(popup->codeListTextView()->text(), "1000001 1000002 1000003 1000004 1000005 ");
  EXPECT_DOUBLE_EQ(popup->alpha(), 1);
  popup->dismissBtn()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(BoCodeListAlartView::kFadeOut + 0.1);
  EXPECT_TRUE(popup.isNull());
  bar->dispose();
}

// The pulse repeats every 2 s while the bar is in the window; off it, the
// timer ends at its next tick, and a deleted bar leaves none behind.
TEST_F(RoomPiecesTest, CodeBarPulseOnlyWhileInTheWindow) {
  QPointer<BoCodeListBottomView> bar(new BoCodeListBottomView(QRectF(0, 0, 190, 40)));
  window->addSubview(bar);
  const MainQueue::TaskId first = bar->pulseTimer();
  EXPECT_TRUE(MainQueue::main().isPending(first));
  advance(2.1);
  EXPECT_TRUE(bar->isPulsing());
  EXPECT_NE(bar->hintImageView()->transform(), QTransform());
  advance(1.0);
  EXPECT_EQ(bar->hintImageView()->transform(), QTransform());

  bar->removeFromSuperview();
  const MainQueue::TaskId offScreen = bar->pulseTimer();
  advance(2.1);
  EXPECT_FALSE(bar->isPulsing());
  EXPECT_FALSE(MainQueue::main().isPending(offScreen));

  window->addSubview(bar);
  bar->startPulseTimer();
  const MainQueue::TaskId again = bar->pulseTimer();
  EXPECT_TRUE(MainQueue::main().isPending(again));
  bar->dispose();
  advance(0.1);
  EXPECT_TRUE(bar.isNull());
  EXPECT_FALSE(MainQueue::main().isPending(again));
}

TEST(RoomShareTest, ShareText) {
  EXPECT_EQ(
      BoAwardNotOpendViewController::shareText("蓝牙耳机", "http://d.example/x"),
      "蕨光灯博大奖，蓝牙耳机奖品马上就要到手了，快来一起参与吧，下载地址：http://d.example/x");
  // A "%" in the prize name is text, not a place for the address.
  EXPECT_EQ(BoAwardNotOpendViewController::shareText("100%1", "u"),
            "蕨光灯博大奖，100%1奖品马上就要到手了，快来一起参与吧，下载地址：u");
}

}  // namespace
