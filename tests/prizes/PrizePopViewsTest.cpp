/*
 * Tests the prize pop-up views on their own. Each test builds a pop-up, shows it, drives its
 * fields and actions directly, and runs the clock with advance. It then checks the alert the
 * pop-up raises, what reaches its block, and whether the view is gone. The fixture reads the
 * newest alert from FLAlertView's on-screen list and presses its buttons by index. It dismisses
 * every alert after each test so none carries over. QPointer handles show deletion: a null handle
 * after an action means the pop-up freed itself.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include "core/ui/FLAlertView.h"
#include "payments/LotteryCreatOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeExchangeCodeGotPopView.h"
#include "prizes/PrizeGetWaysPopView.h"
#include "prizes/PrizeGiveUpPopView.h"
#include "prizes/PrizeGotMailPopView.h"
#include "prizes/PrizeGotOnlinePopView.h"
#include "prizes/PrizeGotToShopPopView.h"
#include "prizes/PrizeLotteryTicketPopView.h"

namespace {

class PrizePopViewsTest : public UiTest {
 protected:
  // Leftover alerts are dismissed and the clock moved on one second, so their dismissals have run
  // before the base teardown.
  void TearDown() override {
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(1);
    UiTest::TearDown();
  }
  // The last entry of alertsOnScreen is taken as the newest alert; nullptr when none is up, which
  // alertText and alertButtons turn into an empty result.
  static FLAlertView* alert() {
    const auto all = FLAlertView::alertsOnScreen();
    return all.isEmpty() ? nullptr : all.last();
  }
  static QString alertText() { return alert() ? alert()->msgLabel()->text() : QString(); }
  static QStringList alertButtons() {
    QStringList out;
    if (alert())
      for (Button* b : alert()->buttons())
        out << b->title();
    return out;
  }
  // ASSERT_NE in this void helper returns only from the helper on failure. Index 0 is the first
  // listed button ("取消" on the confirm alerts here) and 1 the second; the half-second advance lets
  // the button's effect run.
  static void pressAlert(int index) {
    ASSERT_NE(alert(), nullptr);
    alert()->buttons()[index]->sendActionsForControlEvents(Button::TouchUpInside);
    advance(0.5);
  }
  static void closeAlerts() {
    for (FLAlertView* a : FLAlertView::alertsOnScreen())
      a->dismiss();
    advance(0.5);
  }
};

}  // namespace

// The mail form checks name, phone, address in that order, one message at a
// time; "取消" keeps it open, "兑换" hands the texts over and closes at once.
TEST_F(PrizePopViewsTest, MailFormChecksInOrderAndHandsOverTheTexts) {
  // message is the alert text expected after payAction; no case presses a confirm, so the block
  // must never be called.
  struct Case {
    const char* what;
    QString name, phone, address, message;
  };
  // "not a mobile" has eleven digits yet is refused, so the phone check is more than a length
  // test. The blank case shows spaces count as filled: it reaches the confirm "是否兑换".
  const QList<Case> cases{
      {"all empty", "", "", "", "请填写您的姓名"},
      {"empty phone", "李", "", "深圳", "请输入正确的联系电话"},
      {"not a mobile", "李", "12800138000", "深圳", "请输入正确的联系电话"},
      {"empty address", "李", "13800138000", "", "请填写详细的邮寄地址"},
      {"blank name passes", " ", "13800138000", " ", "是否兑换"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held weakly so the check after closing the alert can tell whether the form outlived it.
    QPointer<PrizeGotMailPopView> form = new PrizeGotMailPopView;
    int calls = 0;
    form->block = [&](const MailDelivery&) { ++calls; };
    form->show();
    advance(0.5);
    form->nameTextField()->setText(c.name);
    form->phoneTextField()->setText(c.phone);
    form->addressTextField()->setText(c.address);
    form->payAction();
    advance(0.5);
    EXPECT_EQ(alertText(), c.message);
    EXPECT_EQ(alert()->titleLabel()->text(), "提示");
    EXPECT_EQ(calls, 0);
    closeAlerts();
    ASSERT_TRUE(form);
    // Freed at once so the next case starts with only its own form on screen.
    form->dismissnow();
    advance(0.1);
  }

  QPointer<PrizeGotMailPopView> form = new PrizeGotMailPopView;
  MailDelivery got;
  form->block = [&](const MailDelivery& d) { got = d; };
  // The postage text is built around the given amount: "10" shows as "所需邮费:10个摇币".
  form->setPostage("10");
  EXPECT_EQ(form->needPostage()->text(), "所需邮费:10个摇币");
  form->show();
  advance(0.5);
  form->nameTextField()->setText("李小明");
  form->phoneTextField()->setText("13800138000");
  // The inner space and trailing newline are kept in the texts handed over, as the equality below
  // checks; nothing is trimmed.
  form->addressTextField()->setText("深圳市 南山区\n");
  form->payAction();
  advance(0.5);
  EXPECT_EQ(alertButtons(), QStringList({"取消", "兑换"}));
  // "取消" closes only the alert: the form stays shown and keeps what was typed, so payAction can be
  // tried again.
  pressAlert(0);
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isHidden());
  EXPECT_EQ(form->nameTextField()->text(), "李小明");
  form->payAction();
  advance(0.5);
  pressAlert(1);
  EXPECT_EQ(got, (MailDelivery{"李小明", "13800138000", "深圳市 南山区\n"}));
  EXPECT_FALSE(form);  // taken off and freed without a fade
}

TEST_F(PrizePopViewsTest, MailFormUnderlinesFollowTheirFieldsAndPostageMayStay) {
  auto* form = new PrizeGotMailPopView;
  const QString nibText = form->needPostage()->text();
  form->setPostage(QString());
  EXPECT_EQ(form->needPostage()->text(), nibText);
  form->show();
  advance(0.5);
  form->phoneTextField()->setText("1");
  EXPECT_TRUE(form->isLineHighlighted(1));
  EXPECT_FALSE(form->isLineHighlighted(0));
  EXPECT_FALSE(form->isLineHighlighted(2));
  form->phoneTextField()->setText("");
  EXPECT_FALSE(form->isLineHighlighted(1));
  form->dismissnow();
}

// Focus in a field moves the box to the pop-up's keyboard top; focus out
// centres it; on a 480-point screen the box starts at the small-screen top.
TEST_F(PrizePopViewsTest, InputPopupsMoveTheirBoxWithTheKeyboard) {
  // The screen size is set before a fresh window and the pop-ups are made, so they lay out for a
  // 320×480 screen; the size is put back at the end.
  Screen::setMainScreenSize(QSizeF(320, 480));
  window = std::make_unique<Window>();
  window->makeKeyAndVisible();
  struct Case {
    const char* what;
    std::function<PrizePopView*()> make;
    double smallTop, keyboardTop;
  };
  // smallTop is the box's top before showing; keyboardTop is its top once its input has focus.
  const QList<Case> cases{
      {"mail", [] { return new PrizeGotMailPopView; }, 100, 20},
      {"shop", [] { return new PrizeGotToShopPopView; }, 130, 64},
      {"online", [] { return new PrizeGotOnlinePopView; }, 100, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrizePopView* pop = c.make();
    EXPECT_EQ(pop->box()->frame().top(), c.smallTop);
    pop->show();
    advance(0.5);
    // The box's input is found as a line edit first, otherwise as a plain-text edit.
    QWidget* input = pop->box()->findChild<QLineEdit*>();
    if (!input) input = pop->box()->findChild<QPlainTextEdit*>();
    ASSERT_NE(input, nullptr);
    window->activateWindow();
    input->setFocus(Qt::OtherFocusReason);
    // The focus events are sent by hand, so the pop-up's focus handlers run whatever setFocus
    // delivered on its own.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(input, &in);
    EXPECT_EQ(pop->box()->frame().top(), c.keyboardTop);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(input, &out);
    // Centred on the 480-point screen: a box 280 high would sit at (480 − 280) / 2 = 100.
    EXPECT_DOUBLE_EQ(pop->box()->frame().top(), (480 - pop->box()->frame().height()) / 2);
    pop->dismissnow();
    advance(0.1);
  }
  Screen::setMainScreenSize(QSizeF(375, 667));
}

TEST_F(PrizePopViewsTest, ShopCodeRefusesEmptyAndClearsOnClose) {
  // An empty code gets a one-button "请输入商家码" alert. Two spaces count as a code and reach the
  // confirm, where "取消" keeps them and "兑换" hands them over and frees the pop-up.
  QPointer<PrizeGotToShopPopView> pop = new PrizeGotToShopPopView;
  QStringList got;
  pop->block = [&](const QString& code) {
    got << code;
    EXPECT_EQ(pop->numTextField()->text(), code);  // handed over before clearing
  };
  pop->show();
  advance(0.5);
  pop->payAction();
  advance(0.5);
  EXPECT_EQ(alertText(), "请输入商家码");
  EXPECT_EQ(alertButtons(), QStringList({"好的"}));
  closeAlerts();
  pop->numTextField()->setText("  ");
  pop->payAction();
  advance(0.5);
  pressAlert(0);
  EXPECT_EQ(pop->numTextField()->text(), "  ");
  pop->payAction();
  advance(0.5);
  pressAlert(1);
  EXPECT_EQ(got, QStringList({"  "}));
  EXPECT_FALSE(pop);

  auto* closing = new PrizeGotToShopPopView;
  closing->show();
  advance(0.5);
  closing->numTextField()->setText("8888");
  // backAction empties the field before any clock advance.
  closing->backAction();
  EXPECT_EQ(closing->numTextField()->text(), "");
}

// kHintTag marks the field while it shows the hint; focusing it switches to kEditingTag and
// empties it. The untouched hint, the hint typed back and an empty text all count as nothing
// entered.
TEST_F(PrizePopViewsTest, OnlineTextHintLengthAndTaps) {
  struct Case {
    const char* what;
    QString text;
    bool edit;
    QString message;
  };
  const QList<Case> cases{
      {"untouched hint", QString(), false, "请输入兑奖要求输入的内容"},
      {"the hint typed", PrizeGotOnlinePopView::kHint, true, "请输入兑奖要求输入的内容"},
      {"emptied", "", true, "请输入兑奖要求输入的内容"},
      {"1001 units", QString(1001, 'a'), true, "领奖字数已超过规定的1000字"},
      {"1000 units", QString(1000, 'a'), true, "是否兑换"},
      {"500 surrogate pairs", QString::fromUtf8("😀").repeated(501), true,
       "领奖字数已超过规定的1000字"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* pop = new PrizeGotOnlinePopView;
    pop->show();
    advance(0.5);
    EXPECT_EQ(pop->numTextField()->tag(), PrizeGotOnlinePopView::kHintTag);
    if (c.edit) {
      QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
      // The focus event goes to the inner text edit, where the field watches for it.
      QCoreApplication::sendEvent(pop->numTextField()->textEdit(), &in);
      EXPECT_EQ(pop->numTextField()->tag(), PrizeGotOnlinePopView::kEditingTag);
      EXPECT_EQ(pop->numTextField()->text(), "");
      pop->numTextField()->setText(c.text);
    }
    pop->payAction();
    advance(0.5);
    EXPECT_EQ(alertText(), c.message);
    closeAlerts();
    pop->dismissnow();
    advance(0.1);
  }

  QPointer<PrizeGotOnlinePopView> pop = new PrizeGotOnlinePopView;
  QString got;
  pop->block = [&](const QString& t) { got = t; };
  pop->show();
  advance(0.5);
  // A tap inside the box leaves the pop-up up; the tap at (2, 2), outside it, closes and frees it.
  pop->tapAction(pop->box()->frame().center());
  advance(0.5);
  EXPECT_TRUE(pop && !pop->isHidden());
  pop->numTextField()->setText("QQ 10001\n");
  pop->payAction();
  advance(0.5);
  pressAlert(1);
  EXPECT_EQ(got, "QQ 10001\n");
  EXPECT_FALSE(pop);

  QPointer<PrizeGotOnlinePopView> tapped = new PrizeGotOnlinePopView;
  tapped->show();
  advance(0.5);
  tapped->tapAction(QPointF(2, 2));
  advance(0.5);
  EXPECT_FALSE(tapped);
}

// Yes/no pop-ups answer once, then fade out; without a block they still close.
TEST_F(PrizePopViewsTest, AnswerPopupsAnswerOnceAndFade) {
  // Both pop-ups share PrizeAnswerPopView, so each answer is tried on each. A second answer during
  // the fade must not reach the block again, and the half-second fade ends with the view freed.
  for (bool yes : {true, false}) {
    for (bool giveUp : {true, false}) {
      QPointer<PrizeAnswerPopView> pop;
      if (giveUp)
        pop = new PrizeGiveUpPopView;
      else
        pop = new PrizeExchangeCodeGotPopView;
      QList<bool> answers;
      pop->block = [&](bool a) { answers << a; };
      pop->show();
      advance(0.5);
      pop->answer(yes);
      pop->answer(yes);  // a second press while fading
      EXPECT_TRUE(pop);  // still fading
      advance(0.5);
      EXPECT_FALSE(pop);
      EXPECT_EQ(answers, QList<bool>({yes}));
    }
  }
  // No block is set here; giveUpAction still closes and frees the pop-up.
  QPointer<PrizeGiveUpPopView> silent = new PrizeGiveUpPopView;
  silent->show();
  advance(0.5);
  silent->giveUpAction();
  advance(0.5);
  EXPECT_FALSE(silent);
}

// The chooser offers the ways it is given, in order; a way closes at once,
// "暂不领取" reports 0 and fades.
TEST_F(PrizePopViewsTest, ChooserOffersItsWays) {
  // Built without ways, the chooser offers mail and shop pickup. Given ways, it keeps only 1 to 6
  // in the order given and drops others such as 9.
  PrizeGetWaysPopView pair;
  QStringList titles;
  for (Button* b : pair.wayButtons())
    titles << b->title();
  EXPECT_EQ(titles, QStringList({"邮递", "到店领取"}));
  PrizeGetWaysPopView all({1, 2, 3, 4, 5, 6, 9});
  EXPECT_EQ(all.offeredWays(), QList<int>({1, 2, 3, 4, 5, 6}));

  QPointer<PrizeGetWaysPopView> pop = new PrizeGetWaysPopView({3, 5});
  QList<int> got;
  pop->block = [&](int w) { got << w; };
  pop->show();
  advance(0.5);
  // Button 1 of {3, 5} reports way 5. The pop-up is hidden and off its superview at once, and
  // freed by the next clock advance.
  pop->wayButtons()[1]->sendActionsForControlEvents(Button::TouchUpInside);
  ASSERT_TRUE(pop);
  EXPECT_TRUE(pop->isHidden());  // at once, without a fade
  EXPECT_EQ(pop->superview(), nullptr);
  advance(0.01);
  EXPECT_FALSE(pop);
  EXPECT_EQ(got, QList<int>({5}));

  QPointer<PrizeGetWaysPopView> later = new PrizeGetWaysPopView;
  later->block = [&](int w) { got << w; };
  later->show();
  advance(0.5);
  // backAction reports 0 and fades, so the view is still alive until the clock runs on.
  later->backAction();
  EXPECT_TRUE(later);
  advance(0.5);
  EXPECT_FALSE(later);
  EXPECT_EQ(got, QList<int>({5, 0}));
}

TEST_F(PrizePopViewsTest, LotteryDrawsAndHandsOverWhatItShows) {
  // A fixed seed makes the 200 draws repeatable. Each draw gives seven two-digit strings: the
  // first six are 1 to 33 and strictly rising, so all differ; the seventh is 1 to 16 and is not
  // ordered against them.
  QRandomGenerator seeded(42);
  LotteryCreatOptions options(&seeded);
  for (int i = 0; i < 200; ++i) {
    const QStringList nums = options.creatLotteryNums();
    ASSERT_EQ(nums.size(), 7);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(nums[k].size(), 2);
      const int n = nums[k].toInt();
      EXPECT_GE(n, 1);
      EXPECT_LE(n, k < 6 ? 33 : 16);
      if (k > 0 && k < 6) {
        EXPECT_LT(nums[k - 1].toInt(), n);
      }
    }
  }
  // ballText joins the first six with commas and puts the seventh after a colon; a one-number list
  // gives an empty text.
  EXPECT_EQ(LotteryCreatOptions::ballText({"03", "09", "12", "20", "27", "31", "07"}),
            "03,09,12,20,27,31:07");
  EXPECT_EQ(LotteryCreatOptions::ballText({"03"}), "");

  QPointer<PrizeLotteryTicketPopView> pop = new PrizeLotteryTicketPopView;
  QStringList got;
  pop->block = [&](const QStringList& n) { got = n; };
  pop->show();
  advance(0.5);
  for (int i = 0; i < 3; ++i)
    pop->refreshAction();
  QStringList shown;
  for (Label* l : pop->lables())
    shown << l->text();
  // After three redraws the labels must match nums(), and "取消" on the confirm must keep them, so
  // what is handed over is what was shown.
  EXPECT_EQ(shown, pop->nums());
  pop->payAction();
  advance(0.5);
  EXPECT_EQ(alertText(), "是否兑换彩票");
  pressAlert(0);
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->nums(), shown);
  pop->payAction();
  advance(0.5);
  pressAlert(1);
  EXPECT_EQ(got, shown);
  EXPECT_FALSE(pop);
}
