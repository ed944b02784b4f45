/*
 * Shows the bank-transfer sheet as a full-screen view. A scroll view holds two side-by-side pages:
 * the form page and, to its right, the bank chooser. The sheet slides up from below, and the two
 * pages switch by animated content offsets rather than user scrolling. Taps wire the pages
 * together: the form's bank field sends the user to the chooser, and a pick in the chooser returns
 * to the form with the new name. Submitting checks the form, asks for confirmation, passes the
 * values to the callbacks, and then slides out and deletes the view.
 */
#include "prizes/PrizeRecellView.h"

#include <QPointer>
#include <QRegularExpression>

#include "core/ui/FLAlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "prizes/PrizeResellBankChoose.h"
#include "prizes/PrizeResellPopView.h"

namespace {
const QString kTip = QStringLiteral("提示");

// Shows a one-button alert; submitClick calls this once for the first check that fails, then
// stops.
void refuse(const QString& message) {
  FLAlertView::showAlertTitle(kTip, message, {QStringLiteral("好的")});
}
}  // namespace

const QString PrizeRecellView::kNibName = QStringLiteral("PrizeRecellView");

PrizeRecellView::PrizeRecellView() : View(Screen::bounds()) {
  const QRectF b = bounds();
  m_scrollView = new ScrollView(b);
  m_editView = new PrizeResellPopView;
  m_bankChooseView = new PrizeResellBankChoose;
  // Content size is the two pages' combined width, and the chooser is placed at x = the view's
  // width. Scrolling by exactly one view width then shows the chooser.
  m_scrollView->setContentSize(
      QSizeF(m_editView->bounds().width() + m_bankChooseView->bounds().width(), b.height()));
  QRectF chooser = m_bankChooseView->frame();
  chooser.moveLeft(b.width());
  m_bankChooseView->setFrame(chooser);
  m_scrollView->addSubview(m_editView);
  m_scrollView->addSubview(m_bankChooseView);
  addSubview(m_scrollView);
  // Scrolling is off, so only toChooseBank and backToEdit move between pages.
  m_scrollView->setScrollEnabled(false);

  m_editView->backButton()->addAction([this](Button*) { closeView(); });
  m_editView->bankChooseButton()->addAction([this](Button*) { toChooseBank(); });
  m_editView->submitButton()->addAction([this](Button*) { submitClick(); });
  m_bankChooseView->backButton()->addAction([this](Button*) { backToEdit(); });
  // Starts on the first bank, so the bank field is never empty unless it is later set empty.
  m_chooseBankIdentify = PrizeResellBankChoose::bankNames().first();
  setBankName(m_chooseBankIdentify);
  m_editView->bankChooseTrigger = [self = QPointer(this)] {
    if (self) self->toChooseBank();
  };
  m_bankChooseView->choosedBlock = [self = QPointer(this)] {
    if (self) self->backToEdit();
  };

  setBackgroundColor(QColor(0, 0, 0, 0));
  // The strip is parked just below the bottom edge with a clear backdrop; onMoveIn animates it up
  // to 0.
  QRectF strip = m_scrollView->frame();
  strip.moveTop(b.height());
  m_scrollView->setFrame(strip);
}

void PrizeRecellView::present(View* host) {
  // With no host, the view goes to the front window; if that fails, it returns without sliding in.
  if (host)
    host->addSubview(this);
  else if (!Application::addViewToFront(this, PopupOwnership::Caller))
    return;
  onMoveIn();
}

void PrizeRecellView::onMoveIn() {
  QPointer<PrizeRecellView> self(this);
  View::animate(
      kMoveSeconds,
      [self] {
        if (!self) return;
        self->setBackgroundColor(QColor(0, 0, 0, 128));
        QRectF f = self->m_scrollView->frame();
        f.moveTop(0);
        self->m_scrollView->setFrame(f);
      },
      [self](bool) {
        // Editing turns on only after the slide-in finishes, and not if onMoveOut started in the
        // meantime.
        if (self && !self->m_leaving) self->m_editView->setCanEdit(true);
      });
}

void PrizeRecellView::onMoveOut() {
  // Guarded so that the back button and a confirmed submit together animate and delete only once.
  if (m_leaving) return;
  m_leaving = true;
  m_editView->setCanEdit(false);
  QPointer<PrizeRecellView> self(this);
  View::animate(
      kMoveSeconds,
      [self] {
        if (!self) return;
        self->setBackgroundColor(QColor(0, 0, 0, 0));
        QRectF f = self->m_scrollView->frame();
        f.moveTop(self->bounds().height());
        self->m_scrollView->setFrame(f);
      },
      [self](bool) {
        if (!self) return;
        self->m_editView->setCanEdit(false);
        self->removeFromSuperview();
        // QPointer captures in both blocks keep them from touching the view after this deletion or
        // any earlier one.
        self->deleteLater();
      });
}

void PrizeRecellView::toChooseBank() {
  QPointer<PrizeRecellView> self(this);
  // Ending edits first restores the form's resting frame before the page slides away; the chooser
  // is then marked with the current bank.
  m_editView->endFeildEditing([self] {
    if (!self) return;
    self->m_bankChooseView->setChooseBank(self->m_chooseBankIdentify);
    self->m_scrollView->setContentOffset(QPointF(self->bounds().width(), 0), true);
  });
}

void PrizeRecellView::backToEdit() {
  m_scrollView->setContentOffset(QPointF(0, 0), true);
  const QString chosen = m_bankChooseView->getBankIdentify();
  // A null name means the chooser has nothing marked, so the previous bank is kept.
  if (chosen.isNull()) return;
  m_chooseBankIdentify = chosen;
  setBankName(chosen);
}

bool PrizeRecellView::isCardNumber(const QString& text) {
  // Anchored, so "6222" followed by 12 digits (16 in all) passes, but 15 digits, 20 digits, or any
  // space or dash fails.
  static const QRegularExpression digits(QStringLiteral("^\\d{16,19}$"));
  return digits.match(text).hasMatch();
}

void PrizeRecellView::submitClick() {
  m_editView->endFeildEditing();
  // Checks run in this order, and only the first missing or invalid field is reported.
  if (userAccountName().isEmpty()) return refuse(QStringLiteral("请填写姓名"));
  if (!isCardNumber(userAccount())) return refuse(QStringLiteral("请填写正确银行卡信息"));
  if (bankName().isEmpty()) return refuse(QStringLiteral("请选择银行"));
  if (bankDetail().isEmpty()) return refuse(QStringLiteral("请填开户网点"));
  FLAlertView::showAlertTitle(
      kTip, QStringLiteral("是否转账"), {QStringLiteral("取消"), QStringLiteral("转账")},
      [self = QPointer(this)](int index) {
        // Index 1 is "转账"; "取消", a dismissed view or one already leaving does nothing.
        if (!self || index != 1 || self->m_leaving) return;
        // With neither callback set, the sheet stays open and nothing is sent.
        if (!self->submitBlock && !self->bankFormSent) return;
        const QVariantMap values{{"userAccount", self->userAccount()},
                                 {"userAccountName", self->userAccountName()},
                                 {"bankName", self->bankName()},
                                 {"bankDetail", self->bankDetail()}};
        if (self->submitBlock) self->submitBlock(values);
        if (self->bankFormSent)
          self->bankFormSent({.userAccountName = self->userAccountName(),
                              .userAccount = self->userAccount(),
                              .bankName = self->bankName(),
                              .bankDetail = self->bankDetail()});
        // Checked again because a callback may have deleted the view.
        if (self) self->onMoveOut();
      });
}

QString PrizeRecellView::userAccountName() const {
  return m_editView->bankUserName()->text();
}
void PrizeRecellView::setUserAccountName(const QString& text) {
  m_editView->bankUserName()->setText(text);
}
QString PrizeRecellView::userAccount() const {
  return m_editView->bankUserAccount()->text();
}
void PrizeRecellView::setUserAccount(const QString& text) {
  m_editView->bankUserAccount()->setText(text);
}
QString PrizeRecellView::bankName() const {
  return m_editView->bankName()->text();
}
void PrizeRecellView::setBankName(const QString& text) {
  m_editView->bankName()->setText(text);
}
QString PrizeRecellView::bankDetail() const {
  return m_editView->detailAccountOpened()->text();
}
void PrizeRecellView::setBankDetail(const QString& text) {
  m_editView->detailAccountOpened()->setText(text);
}
