/*
 * Shows the card-entry screen for a card picked earlier: order summary, bank row, holder fields
 * and, for a non-debit card, validity and CVN2. "Next" checks the typed values locally and sends a
 * validateBankCard request. On success it pushes the mobile-verification screen, carrying the
 * values in a map. The card comes from setMyBankCard or setInputs before the view loads. The typed
 * fields, together with the card's number and mobile, are wiped when the controller is destroyed
 * and when VXCardFieldGuard::hasLeft reports that the screen has been left.
 */
#include "payplugin/screens/VXAddBankCardViewController.h"

#include "payplugin/engine/VXPayEngine.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/PayPluginScreens.h"
#include "payplugin/screens/PayScreensLog.h"
#include "payplugin/screens/VXCardFieldGuard.h"
#include "payplugin/screens/VXColors.h"
#include "payplugin/screens/VXIdNumberField.h"
#include "payplugin/screens/VXOrderSummary.h"
#include "payplugin/screens/VXPaymentViewController.h"
#include "payplugin/screens/VXScreenRoute.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace st {
// The view's height is the screen's height less this amount.
constexpr double kBarsHeight = 64;
constexpr double kMargin = 15;
constexpr double kGap = 10;
constexpr double kCardY = 80;
constexpr double kCardHeight = 50;
const QRectF kIcon(15, 13, 24, 24);
constexpr double kBankX = 47;
constexpr double kBankWidth = 200;
constexpr double kNoWidth = 100;
constexpr double kRowHeight = 44;
constexpr double kCreditRowHeight = 39;
constexpr double kLabelWidth = 70;
constexpr double kAgreementHeight = 30;
constexpr double kAgreementTextWidth = 125;
constexpr double kAgreementLinkWidth = 150;
constexpr double kNextHeight = 44;
constexpr double kLimitHeight = 50;
constexpr double kBottomPadding = 5;
constexpr double kCornerRadius = 5;
constexpr double kBorderWidth = 1;
constexpr double kFont = 15;
constexpr double kSmallFont = 12;
constexpr double kQuarterTurn = 90;
constexpr double kKeyboardSeconds = 0.3;
constexpr int kMobileLength = 11;
constexpr int kValidityLength = 4;
constexpr int kCvvMin = 3;
constexpr int kCvvMax = 4;
const QString kTitle = QStringLiteral("收银台-维克付");
const QString kDebit = QStringLiteral("DEBIT_CARD");
const QString kNoCardText = QStringLiteral("数据异常!");
}  // namespace st

VXAddBankCardViewController::VXAddBankCardViewController() = default;

VXAddBankCardViewController::~VXAddBankCardViewController() {
  wipe();
}

void VXAddBankCardViewController::setMyBankCard(const CSModelMyBankCard& card) {
  m_card = card;
}

void VXAddBankCardViewController::setInputs(const QVariantMap& inputs) {
  // An empty map clears the card, so the loaded screen alerts and shows empty card data.
  if (inputs.isEmpty()) {
    m_card.reset();
    return;
  }
  // A key that is missing reads as the empty text.
  auto value = [&](const char* key) { return inputs.value(QLatin1String(key)).toString(); };
  CSModelMyBankCard card;
  card.bankAccountNumber = value("bankAccountNumber");
  card.bankName = value("bankName");
  card.bankCode = value("bankCode");
  card.bankType = value("bankType");
  card.mobile = value("mobile");
  card.singlelimit = value("singlelimit");
  card.dailylimit = value("dailylimit");
  m_card = card;
}

bool VXAddBankCardViewController::isCredit() const {
  // Without a card, and for any bank type other than "DEBIT_CARD", the card counts as credit, so
  // checkInput then asks for CVN2 and validity.
  return !m_card || m_card->bankType != st::kDebit;
}

QList<TextField*> VXAddBankCardViewController::fields() const {
  QList<TextField*> all;
  // Fields not yet built are skipped. Before viewDidLoad the list is empty, so wiping or resigning
  // then touches nothing. The ID field is cast so that the list has a single element type.
  for (TextField* f : {m_fieldName.data(), static_cast<TextField*>(m_fieldID.data()),
                       m_fieldMobile.data(), m_fieldValidDate.data(), m_fieldCVV.data()})
    if (f) all << f;
  return all;
}

void VXAddBankCardViewController::viewDidLoad() {
  VXBaseViewController::viewDidLoad();
  const double width = Screen::width();
  const double height = Screen::height() - st::kBarsHeight;
  view()->setBackgroundColor(VXColors::background());
  // The screen is still built, with an empty card, after the alert.
  if (!m_card) engine()->alert(st::kNoCardText);
  const CSModelMyBankCard card = m_card.value_or(CSModelMyBankCard{});
  const bool debit = card.bankType == st::kDebit;
  const QString typeName = debit ? QStringLiteral("储蓄卡") : QStringLiteral("信用卡");

  m_scrollView = new ScrollView(QRectF(0, 0, width, height));
  m_scrollView->setBackgroundColor(VXColors::background());
  view()->addSubview(m_scrollView);

  m_summary = new VXOrderSummary(QRectF(0, 0, width, VXOrderSummary::kHeight));
  if (const auto& order = engine()->orderInfo()) m_summary->fill(*order);
  m_scrollView->addSubview(m_summary);

  // The card: bank and type, the last four digits.
  auto* cardRow = new View(QRectF(0, st::kCardY, width, st::kCardHeight));
  cardRow->setBackgroundColor(Qt::white);
  m_imgIconView = new ImageView(Image::named(VXPayEngine::bundleImage("card-ico.png")));
  m_imgIconView->setFrame(st::kIcon);
  m_imgIconView->setTransform(QTransform().rotate(st::kQuarterTurn));
  cardRow->addSubview(m_imgIconView);
  m_lbBankCard = new Label(QRectF(st::kBankX, 0, st::kBankWidth, st::kCardHeight));
  m_lbBankCard->setFont(Fonts::system(st::kFont));
  m_lbBankCard->setText(QStringLiteral("%1  %2").arg(card.bankName, typeName));
  cardRow->addSubview(m_lbBankCard);
  m_lbbankNo =
      new Label(QRectF(width - st::kMargin - st::kNoWidth, 0, st::kNoWidth, st::kCardHeight));
  m_lbbankNo->setFont(Fonts::system(st::kFont));
  m_lbbankNo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Only the last four digits are shown: "6222001234" gives "**1234", and a shorter number is
  // shown whole.
  m_lbbankNo->setText(QStringLiteral("**%1").arg(card.bankAccountNumber.right(4)));
  cardRow->addSubview(m_lbbankNo);
  m_scrollView->addSubview(cardRow);

  // A white block of labelled rows.
  auto rows = [&](double y, double rowHeight, int count) {
    // A block of count rows with a separator above every row but the first. For example, 3 rows of
    // 44 give a block 132 high with lines at 44 and 88.
    auto* block = new View(QRectF(0, y, width, rowHeight * count));
    block->setBackgroundColor(Qt::white);
    for (int i = 1; i < count; ++i) {
      auto* line = new View(QRectF(st::kMargin, rowHeight * i, width - st::kMargin, 1));
      line->setBackgroundColor(VXColors::separator());
      block->addSubview(line);
    }
    return block;
  };
  auto addField = [&](View* block, int row, double rowHeight, const QString& label,
                      TextField* field, const QString& placeholder) {
    auto* title = new Label(QRectF(st::kMargin, row * rowHeight, st::kLabelWidth, rowHeight));
    title->setFont(Fonts::system(st::kFont));
    title->setText(label);
    block->addSubview(title);
    const double x = st::kMargin + st::kLabelWidth;
    // Every field starts at x = 15 + 70 = 85 and stops 15 short of the right edge.
    field->setFrame(QRectF(x, row * rowHeight, width - x - st::kMargin, rowHeight));
    field->setFont(Fonts::system(st::kFont));
    field->setPlaceholder(placeholder);
    block->addSubview(field);
  };
  // 80 + 50 + 10 = 140, just below the card row.
  const double holderY = st::kCardY + st::kCardHeight + st::kGap;
  View* holder = rows(holderY, st::kRowHeight, 3);
  m_fieldName = new TextField;
  addField(holder, 0, st::kRowHeight, QStringLiteral("持卡人"), m_fieldName,
           QStringLiteral("请输入持卡人姓名"));
  m_fieldID = new VXIdNumberField;
  addField(holder, 1, st::kRowHeight, QStringLiteral("身份证"), m_fieldID,
           QStringLiteral("请输入身份证号"));
  m_fieldMobile = new TextField;
  m_fieldMobile->setKeyboardType(KeyboardType::Number);
  m_fieldMobile->setMaxLength(st::kMobileLength);
  addField(holder, 2, st::kRowHeight, QStringLiteral("手机号"), m_fieldMobile,
           QStringLiteral("银行预留手机号"));
  m_scrollView->addSubview(holder);

  // The credit-card block: validity and CVN2.
  const double upY = holderY + holder->frame().height() + st::kGap;
  m_viewUp = rows(upY, st::kCreditRowHeight, 2);
  m_fieldValidDate = new TextField;
  m_fieldValidDate->setKeyboardType(KeyboardType::Number);
  m_fieldValidDate->setMaxLength(st::kValidityLength);
  addField(m_viewUp, 0, st::kCreditRowHeight, QStringLiteral("有效期"), m_fieldValidDate,
           QStringLiteral("月年，如 0826"));
  m_fieldCVV = new TextField;
  m_fieldCVV->setKeyboardType(KeyboardType::Number);
  m_fieldCVV->setMaxLength(st::kCvvMax);
  m_fieldCVV->setSecureTextEntry(true);
  addField(m_viewUp, 1, st::kCreditRowHeight, QStringLiteral("CVN2"), m_fieldCVV,
           QStringLiteral("卡背面末三位或四位"));
  m_scrollView->addSubview(m_viewUp);
  // Only the validity and CVN2 fields are handed to VXCardFieldGuard::protect; the name, ID and
  // mobile fields are not.
  VXCardFieldGuard::protect(m_fieldValidDate);
  VXCardFieldGuard::protect(m_fieldCVV);

  // Below: the agreement, next and the limits.
  const double downY = upY + kCreditBlockHeight + st::kGap;
  // 30 + 44 + 10 + 50 = 134. In this block the next button sits at y 30 and the limits text at y
  // 84.
  const double downHeight = st::kAgreementHeight + st::kNextHeight + st::kGap + st::kLimitHeight;
  m_viewdown = new View(QRectF(0, downY, width, downHeight));
  auto* agree = new Label(QRectF(st::kMargin, 0, st::kAgreementTextWidth, st::kAgreementHeight));
  agree->setFont(Fonts::system(st::kSmallFont));
  agree->setTextColor(VXColors::tipGray());
  agree->setText(QStringLiteral("点击下一步即表示同意"));
  m_viewdown->addSubview(agree);
  // The link starts at 15 + 125 − 10 = 130, so it begins 10 points inside the agreement text's
  // frame.
  m_btPayment = new Button(QRectF(st::kMargin + st::kAgreementTextWidth - st::kGap, 0,
                                  st::kAgreementLinkWidth, st::kAgreementHeight));
  m_btPayment->setTitle(QStringLiteral("《维克付支付服务协议》"));
  m_btPayment->setTitleColor(VXColors::barBlue());
  m_btPayment->setFont(Fonts::system(st::kSmallFont));
  m_viewdown->addSubview(m_btPayment);
  m_nextBtn = new Button(
      QRectF(st::kMargin, st::kAgreementHeight, width - 2 * st::kMargin, st::kNextHeight));
  m_nextBtn->setBackgroundColor(VXColors::finishedGreen());
  m_nextBtn->setCornerRadius(st::kCornerRadius);
  m_nextBtn->setBorderWidth(st::kBorderWidth);
  m_nextBtn->setBorderColor(VXColors::finishedGreen());
  m_nextBtn->setTitle(QStringLiteral("下一步"));
  m_nextBtn->setTitleColor(Qt::white);
  m_nextBtn->setTitleColor(VXColors::limitGray(), Button::Disabled);
  m_nextBtn->addAction([this](Button*) { onNextAction(); });
  m_viewdown->addSubview(m_nextBtn);
  m_lbLimit = new Label(QRectF(st::kMargin, st::kAgreementHeight + st::kNextHeight + st::kGap,
                               width - 2 * st::kMargin, st::kLimitHeight));
  m_lbLimit->setFont(Fonts::system(st::kSmallFont));
  m_lbLimit->setTextColor(VXColors::tipGray());
  m_lbLimit->setNumberOfLines(0);
  m_lbLimit->setText(QStringLiteral("提示:\n1、单笔限额%1元，每日限额%2元")
                         .arg(card.singlelimit, card.dailylimit));
  m_viewdown->addSubview(m_lbLimit);
  m_scrollView->addSubview(m_viewdown);

  if (debit) {
    m_viewUp->setHidden(true);
    // For a debit card the hidden credit block's space is closed up. The content size below is
    // computed afterwards, so it follows the moved block.
    m_viewdown->setFrame(m_viewdown->frame().translated(0, -kCreditBlockHeight));
  }
  m_scrollView->setContentSize(QSizeF(width, m_viewdown->frame().bottom() + st::kBottomPadding));

  // The tap, link and mobile-field handlers hold a weak pointer and do nothing once the controller
  // is gone.
  QPointer<VXAddBankCardViewController> self(this);
  customizeBar(st::kTitle);

  m_scrollView->addGestureRecognizer(new TapGestureRecognizer([self](GestureRecognizer*) {
    if (self) self->onRemoveKey();
  }));
  m_btPayment->addAction([self](Button*) {
    if (self) self->onPayMentAction();
  });
  // The keyboard closes at the 11th digit of the mobile number.
  m_fieldMobile->textChanged = [self](TextField* field) {
    // The field takes at most 11 characters, so the keyboard closes once the number is full.
    if (self && field->text().size() == st::kMobileLength) self->onRemoveKey();
  };
}

void VXAddBankCardViewController::viewDidDisappear(bool animated) {
  VXBaseViewController::viewDidDisappear(animated);
  // Leaving the screen for good clears the typed values; any other disappearance keeps them.
  if (VXCardFieldGuard::hasLeft(this)) wipe();
}

void VXAddBankCardViewController::wipe() {
  // The typed fields are cleared along with the card's number and mobile; the other card fields
  // stay.
  for (TextField* field : fields())
    VXCardFieldGuard::wipe(field);
  if (m_card) {
    VXCardFieldGuard::wipe(m_card->bankAccountNumber);
    VXCardFieldGuard::wipe(m_card->mobile);
  }
}

QString VXAddBankCardViewController::checkInput(const Input& in) {
  // The checks run in this order and the first failure's message is returned; an empty string
  // means the input passes.
  if (in.name.isEmpty()) return QStringLiteral("姓名不能为空");
  if (in.certNo.isEmpty()) return QStringLiteral("身份证不能为空");
  if (!VXIdNumberField::isComplete(in.certNo)) return QStringLiteral("请正确输入身份证号");
  if (in.mobile.isEmpty()) return QStringLiteral("预留手机号不能为空");
  // The length is checked before spaces are removed. "1380013800 " is 11 characters long, and once
  // its space is removed only digits are left, so it passes.
  if (in.mobile.size() != st::kMobileLength) return QStringLiteral("请正确输入手机号");
  if (in.credit) {
    // CVN2 must be exactly 3 or 4 characters and the validity exactly 4. A debit card skips both
    // checks.
    if (in.cvv.size() != st::kCvvMin && in.cvv.size() != st::kCvvMax)
      return QStringLiteral("信用卡CVN2格式不对");
    if (in.validityDate.size() != st::kValidityLength)
      return QStringLiteral("信用卡有效期格式不对");
  }
  QString mobile = in.mobile;
  mobile.remove(QLatin1Char(' '));
  for (QChar c : mobile)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("请正确输入手机号");
  // Card data missing from the selection is reported only after all the typed fields pass.
  if (in.bankAccountNumber.isEmpty() || in.bankType.isEmpty() || in.bankCode.isEmpty())
    return QStringLiteral("数据异常");
  return QString();
}

QString VXAddBankCardViewController::sentValidity(const QString& typed) {
  // The typed month-year becomes year-month: "0826" goes out as "2608". Any other length is sent
  // as typed.
  if (typed.size() != st::kValidityLength) return typed;
  return typed.mid(2) + typed.left(2);
}

void VXAddBankCardViewController::onNextAction() {
  const CSModelMyBankCard card = m_card.value_or(CSModelMyBankCard{});
  // What leaves the form is a copy of its own (see VXCardFieldGuard::textOf).
  using VXCardFieldGuard::textOf;
  const Input input{textOf(m_fieldName),      textOf(m_fieldID),  textOf(m_fieldMobile),
                    textOf(m_fieldValidDate), textOf(m_fieldCVV), isCredit(),
                    card.bankAccountNumber,   card.bankType,      card.bankCode};
  const QString fault = checkInput(input);
  if (!fault.isEmpty()) {
    engine()->alert(fault);
    return;
  }
  // The keyboard is closed and the view scrolled back before the request goes out.
  onRemoveKey();
  const QString validity = sentValidity(input.validityDate);
  // Without pay metadata the trade number is a null string, which request() sends as the empty
  // text.
  const VXPayMeta* meta = engine()->payMeta();
  // One request at a time: the button waits for its answer.
  m_nextBtn->setEnabled(false);
  QPointer<VXAddBankCardViewController> self(this);
  // If a validateBankCard task is already queued, this call joins it and its own values are not
  // sent.
  VXTaskManager::defaultManager().createValidateBankCardTask(
      card.bankAccountNumber, input.name, input.certNo, card.bankType, card.bankCode, input.mobile,
      validity, input.cvv, meta ? meta->orderId() : QString(),
      [self, validity](const VXTaskError& error) {
        if (self) self->onValidated(validity, error);
      });
}

void VXAddBankCardViewController::onValidated(const QString& validityDate,
                                              const VXTaskError& error) {
  // The button is re-enabled before the outcome is judged, so a failed attempt can be retried.
  m_nextBtn->setEnabled(true);
  // Any non-zero code alerts with the gateway's message or the failure's text, including -1 for
  // transport failures.
  if (error.errorCode != 0) {
    engine()->alert(error.errorInfo);
    return;
  }
  toPayController(validityDate);
}

void VXAddBankCardViewController::toPayController(const QString& validityDate) {
  const CSModelMyBankCard card = m_card.value_or(CSModelMyBankCard{});
  using VXCardFieldGuard::textOf;
  // The next screen gets the typed values again, read from the fields, and the validity in its
  // sent, year-first form. The mobile goes under "sendMobile".
  const QVariantMap inputs{{"sendMobile", textOf(m_fieldMobile)},
                           {"bankAccountNo", card.bankAccountNumber},
                           {"bankAccountName", textOf(m_fieldName)},
                           {"certNo", textOf(m_fieldID)},
                           {"cardType", card.bankType},
                           {"validityDate", validityDate},
                           {"cvv", textOf(m_fieldCVV)},
                           {"bankCode", card.bankCode}};
  VXScreenRoute::push(this, PayPluginScreens::kVerifyPayMobileScreen,
                      [&inputs](ViewController* next) { VXScreenRoute::setInputs(next, inputs); });
}

void VXAddBankCardViewController::onPayMentAction() {
  // Without a navigation stack from the engine the agreement link does nothing.
  if (NavigationController* nav = engine()->VXNav())
    nav->pushViewController(new VXPaymentViewController, true);
}

void VXAddBankCardViewController::onRemoveKey() {
  for (TextField* field : fields())
    field->resignFirstResponder();
  // Scrolls back to the top over 0.3 s; the keyboard height is unused.
  keywordMoveDown(0, st::kKeyboardSeconds);
}

// The last field that reports first responder is taken as the one being edited.
void VXAddBankCardViewController::keywordMoveUp(double height, double duration) {
  m_hKeywold = height;
  TextField* editing = nullptr;
  for (TextField* field : fields())
    if (field->isFirstResponder()) editing = field;
  if (!editing || !m_scrollView) return;
  // Scroll so that the edited field's bottom clears the keyboard.
  const QRectF inView = editing->convertRect(editing->bounds(), view());
  // The field's on-screen bottom plus the current offset gives its place in the content, so the
  // result is an absolute offset. For example, with a view 600 high, a bottom at 500, offset 0 and
  // a 216 keyboard, the view scrolls to 116.
  const double overlap =
      inView.bottom() + m_scrollView->contentOffset().y() - view()->bounds().height() + height;
  if (overlap <= 0) return;
  QPointer<ScrollView> scroll = m_scrollView;
  View::animate(duration, [scroll, overlap] {
    if (scroll) scroll->setContentOffset(QPointF(0, overlap));
  });
}

void VXAddBankCardViewController::keywordMoveDown(double, double duration) {
  QPointer<ScrollView> scroll = m_scrollView;
  // Does nothing when the view is already at its top or the scroll view is gone.
  if (!scroll || scroll->contentOffset().isNull()) return;
  View::animate(duration, [scroll] {
    if (scroll) scroll->setContentOffset(QPointF(0, 0));
  });
}
