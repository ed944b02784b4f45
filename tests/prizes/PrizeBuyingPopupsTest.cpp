/*
 * Drives the prize purchase pop-ups through their public methods and checks their widgets, alerts
 * and callbacks. It covers four views: the pay-type chooser, the sell-price entry, the sliding
 * bank-card sheet with its bank chooser, and the bank form that lifts above the keyboard. Each
 * test builds a view, shows or presents it, lets time pass with advance, then drives buttons or
 * fields and checks the result. A QPointer is taken before any action that may dismiss a view,
 * because the view may already be deleted afterwards, so the checks read "!alive ||
 * !alive->superview()". Alerts are read and closed through the fixture's alertText, pressAlert and
 * dismissAlerts.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "PrizeBuyingTestSupport.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "prizes/PrizePayTypePopView.h"
#include "prizes/PrizeRecellView.h"
#include "prizes/PrizeResellBankChoose.h"
#include "prizes/PrizeResellPopView.h"
#include "prizes/PrizeSellPopView.h"

TEST_F(PrizeBuyingTest, PayTypeWidthsButtonsAndChoice) {
  const QFont font = Fonts::system(22);
  const QSizeF size(27, 30);
  // The measured width never drops below the size's width of 27 and never exceeds 150. Empty and
  // one-digit text stay at 27, a price like 99.00 lands strictly between the two, and forty eights
  // hit the 150 cap.
  EXPECT_EQ(PrizePayTypePopView::hightChangedByText("", size, font), 27);
  EXPECT_EQ(PrizePayTypePopView::hightChangedByText("1", size, font), 27);
  const double price = PrizePayTypePopView::hightChangedByText("99.00", size, font);
  EXPECT_GT(price, 27);
  EXPECT_LT(price, 150);
  EXPECT_EQ(PrizePayTypePopView::hightChangedByText(QString(40, '8'), size, font), 150);

  struct Case {
    const char* rmbcount;
    const char* excount;
    bool money, coins;
  };
  // Stock counts decide which buttons are enabled. A money count of 3 with coin count 0 enables
  // only the money button, and coin count 2 enables only the coin button. An empty coin count
  // enables neither, and an unreadable money count "x" counts as no money stock.
  for (const Case& c : QList<Case>{{"3", "0", true, false},
                                   {"0", "2", false, true},
                                   {"0", "", false, false},
                                   {"x", "1", false, true}}) {
    SCOPED_TRACE(c.rmbcount);
    auto* popup = new PrizePayTypePopView;
    QVariantMap fields = officialPrize();
    fields.insert("rmbcount", c.rmbcount);
    fields.insert("excount", c.excount);
    // Without rmbprice the money label stays empty at the 27-point floor. The coin label still
    // shows 1000 from the officialPrize record.
    fields.remove("rmbprice");
    popup->updatePrizeInfo(prize(fields));
    EXPECT_EQ(popup->rmbPayBtn()->isEnabled(), c.money);
    EXPECT_EQ(popup->ybPayBtn()->isEnabled(), c.coins);
    EXPECT_EQ(popup->rmbNumLable()->text(), "");
    EXPECT_EQ(popup->rmbWLayout(), 27);
    EXPECT_EQ(popup->ybNumLabel()->text(), "1000");
    popup->dispose();
  }

  for (int choice : {1, 2}) {
    QList<int> got;
    auto* popup = new PrizePayTypePopView;
    popup->updatePrizeInfo(prize(officialPrize()));
    // block receives 1 for the money button and 2 for the coin button, and each tap must produce
    // exactly one call.
    popup->block = [&](int c) { got.append(c); };
    popup->show();
    advance(0.5);
    // Taken before the tap, because making a choice may remove and delete the pop-up.
    QPointer<PrizePayTypePopView> alive(popup);
    (choice == 1 ? popup->rmbPayBtn() : popup->ybPayBtn())
        ->sendActionsForControlEvents(Button::TouchUpInside);
    EXPECT_EQ(got, QList<int>{choice});
    EXPECT_TRUE(!alive || !alive->superview());
    advance(0.5);
  }

  // A tap beside the buttons closes it without a choice.
  QList<int> got;
  auto* popup = new PrizePayTypePopView;
  popup->block = [&](int c) { got.append(c); };
  popup->show();
  advance(0.5);
  QPointer<PrizePayTypePopView> alive(popup);
  popup->tapAction(QPointF(5, 5));
  advance(0.5);
  EXPECT_TRUE(got.isEmpty());
  EXPECT_TRUE(!alive || !alive->superview());
}

// An empty or zero price gets a one-button alert and the pop-up stays up. A valid price asks the
// fee question: the first button cancels and keeps the text, the second delivers the price through
// block and closes.
TEST_F(PrizeBuyingTest, SellPriceChecksFeeQuestionAndClearing) {
  QStringList delivered;
  auto* popup = new PrizeSellPopView;
  popup->updateReferencePrize("300");
  popup->block = [&](const QString& p) {
    delivered.append(p);
    EXPECT_EQ(popup->numTextField()->text(), p);  // cleared only after
  };
  popup->show();
  advance(0.5);
  EXPECT_EQ(popup->referencePriceLabel()->text(), "300");
  struct Case {
    const char* typed;
    const char* alert;
  };
  // Both "0" and "000" get the incorrect-price alert, while empty text gets the enter-price alert.
  for (const Case& c : QList<Case>{{"", "请输入出售价格"},
                                   {"0", "请输入正确的出售价格"},
                                   {"000", "请输入正确的出售价格"}}) {
    SCOPED_TRACE(c.typed);
    popup->numTextField()->setText(c.typed);
    popup->payAction();
    advance(0.3);
    EXPECT_EQ(alertText(), c.alert);
    EXPECT_EQ(newestAlert()->buttons().size(), 1);
    dismissAlerts();
    EXPECT_TRUE(popup->superview());
  }
  // Letters never reach the number field.
  popup->numTextField()->setText("12ab");
  // The letters are dropped and the leading digits kept, rather than the whole text being
  // rejected.
  EXPECT_EQ(popup->numTextField()->text(), "12");
  popup->numTextField()->setText("120");
  popup->payAction();
  advance(0.3);
  EXPECT_EQ(alertText(), PrizeSellPopView::kFeeText);
  pressAlert(0);  // "取消"
  EXPECT_TRUE(delivered.isEmpty());
  EXPECT_EQ(popup->numTextField()->text(), "120");
  QPointer<PrizeSellPopView> alive(popup);
  popup->payAction();
  advance(0.3);
  pressAlert(1);  // "出售"
  EXPECT_EQ(delivered, QStringList{"120"});
  EXPECT_TRUE(!alive || !alive->superview());

  // Closing clears the field.
  auto* again = new PrizeSellPopView;
  again->show();
  again->numTextField()->setText("55");
  again->backAction();
  EXPECT_EQ(again->numTextField()->text(), "");
  advance(0.5);
}

// The sheet opens on a default bank and refuses edits until kMoveSeconds of slide-in have passed.
// Submitting then validates name, card and branch in that order before asking to confirm.
TEST_F(PrizeBuyingTest, BankSheetChecksChooserAndSubmit) {
  auto* sheet = new PrizeRecellView;
  QList<QVariantMap> submitted;
  sheet->submitBlock = [&](const QVariantMap& v) { submitted.append(v); };
  auto* host = new ViewController;
  window->setRootViewController(host);
  advance(0.1);
  QPointer<PrizeRecellView> alive(sheet);
  sheet->present(host->view());
  EXPECT_EQ(sheet->bankName(), "中国银行");
  EXPECT_FALSE(sheet->editView()->canEdit());  // still sliding in
  advance(PrizeRecellView::kMoveSeconds + 0.1);
  EXPECT_TRUE(sheet->editView()->canEdit());
  EXPECT_EQ(sheet->scrollView()->frame().top(), 0);

  struct Case {
    const char* name;
    const char* card;
    const char* detail;
    const char* alert;
  };
  // The cases show the validation order. An empty name is reported first, and a 15-digit or
  // non-digit card fails the card check. A 16-digit card with no branch fails the branch check,
  // and a 19-digit card with a one-space branch reaches the transfer question.
  for (const Case& c :
       QList<Case>{{"", "", "", "请填写姓名"},
                   {"李小明", "123456789012345", "南山支行", "请填写正确银行卡信息"},
                   {"李小明", "abcdefghijklmnop", "南山支行", "请填写正确银行卡信息"},
                   {"李小明", "1234567890123456", "", "请填开户网点"},
                   {"李小明", "1234567890123456789", " ", "是否转账"}}) {
    SCOPED_TRACE(c.alert);
    sheet->setUserAccountName(c.name);
    sheet->editView()->bankUserAccount()->lineEdit()->setText(c.card);
    sheet->setBankDetail(c.detail);
    sheet->submitClick();
    advance(0.3);
    EXPECT_EQ(alertText(), c.alert);
    dismissAlerts();
    // A failed check never clears what was typed.
    EXPECT_EQ(sheet->userAccountName(), c.name);
  }
  // isCardNumber rejects letters and a 20-digit number, but accepts 16 digits.
  EXPECT_FALSE(PrizeRecellView::isCardNumber("abcdefghijklmnop"));
  EXPECT_FALSE(PrizeRecellView::isCardNumber("12345678901234567890"));
  // The card field takes digits only, 19 at most.
  sheet->setUserAccount("12345678901234567890");
  EXPECT_EQ(sheet->userAccount(), "1234567890123456789");
  EXPECT_TRUE(PrizeRecellView::isCardNumber("6222020000000000"));

  // The chooser: opens on the current bank, a tap returns with the new one.
  sheet->toChooseBank();
  advance(0.5);
  // Opening the chooser scrolls the sheet one width to the side, and a pick scrolls it back to 0.
  EXPECT_EQ(sheet->scrollView()->contentOffset().x(), sheet->bounds().width());
  EXPECT_EQ(sheet->bankChooseView()->getBankIdentify(), "中国银行");
  // The current bank's button is disabled so it cannot be re-picked, and index 2 chooses another
  // bank.
  EXPECT_FALSE(sheet->bankChooseView()->bankButtons().first()->isEnabled());
  sheet->bankChooseView()->bankButtons()[2]->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  EXPECT_EQ(sheet->scrollView()->contentOffset().x(), 0);
  EXPECT_EQ(sheet->bankName(), "工商银行");
  sheet->toChooseBank();
  advance(0.5);
  // Backing out of the chooser leaves the earlier pick unchanged.
  sheet->bankChooseView()->backButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  EXPECT_EQ(sheet->bankName(), "工商银行");

  // "取消" keeps everything; "转账" delivers the four texts and slides out.
  sheet->setBankDetail("南山支行");
  // The name from the last case and the card trimmed to 19 digits are still in the sheet.
  sheet->submitClick();
  advance(0.3);
  pressAlert(0);
  EXPECT_TRUE(submitted.isEmpty());
  EXPECT_EQ(sheet->bankDetail(), "南山支行");
  sheet->submitClick();
  advance(0.3);
  pressAlert(1);
  ASSERT_EQ(submitted.size(), 1);
  // The delivered map holds exactly these four keys, with the bank taken from the chooser.
  EXPECT_EQ(submitted.first(), (QVariantMap{{"userAccount", "1234567890123456789"},
                                            {"userAccountName", "李小明"},
                                            {"bankName", "工商银行"},
                                            {"bankDetail", "南山支行"}}));
  // Sliding out (or gone already): no field edits any more.
  EXPECT_TRUE(!alive || !alive->editView()->canEdit());
  advance(PrizeRecellView::kMoveSeconds + 0.2);
  // Flushing deferred deletions shows the sheet deletes itself once it has slid out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
}

// When the branch field begins editing, the form moves its content box up so the field clears the
// keyboard. It restores the exact frame when editing ends.
TEST_F(PrizeBuyingTest, BankFormLiftsAndReturnsTheBox) {
  auto* form = new PrizeResellPopView;
  auto* host = new ViewController;
  window->setRootViewController(host);
  host->view()->addSubview(form);
  advance(0.1);
  const QRectF before = form->viewContent()->frame();
  form->setCanEdit(true);
  form->textFieldDidBeginEditing(form->detailAccountOpened());
  advance(0.3);
  // The branch field's bottom stays 80 points above a 216-point keyboard.
  const double bottom =
      form->viewContent()->frame().top() + form->detailAccountOpened()->frame().bottom();
  // adjustHeight holds the lift and returns to 0 once the box is back.
  EXPECT_GT(form->adjustHeight(), 0);
  EXPECT_NEAR(bottom,
              form->bounds().height() - PrizeResellPopView::kKeyboardHeight -
                  PrizeResellPopView::kKeyboardGap,
              1.0);
  form->endFeildEditing();
  EXPECT_EQ(form->viewContent()->frame(), before);
  EXPECT_EQ(form->adjustHeight(), 0);
  // A field high enough needs no lift.
  form->textFieldDidBeginEditing(form->bankUserName());
  advance(0.3);
  EXPECT_EQ(form->viewContent()->frame(), before);
}
