/*
 * Builds the feedback form in viewDidLoad: a hint, the text view, the e-mail field and two
 * buttons, placed top to bottom with a running y. submit checks the text first, then the sign-in
 * state, and sends through FeedBackModel; each refusal shows one alert and stops. eventFilter
 * turns Return in the text editor into closing the keyboard. A tap outside the field being edited
 * closes that field's keyboard.
 */
#include "community/FeedBackTableViewController.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include "community/FeedBackModel.h"
#include "core/model/UserInfoItem.h"
#include "core/net/KitSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/StringHelpers.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {
namespace st {
constexpr double kMargin = 15;
constexpr double kTop = 20;
constexpr double kHintHeight = 24;
constexpr double kTextHeight = 160;
constexpr double kFieldHeight = 40;
constexpr double kGap = 12;
constexpr double kButtonHeight = 44;
constexpr double kCorner = 5;
constexpr double kBorder = 0.5;
constexpr double kFont = 15;
}  // namespace st

void showMessage(const QString& msg) {
  FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
}
}  // namespace

void FeedBackTableViewController::viewDidLoad() {
  setTitle(QStringLiteral("意见反馈"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  const double width = view()->bounds().width() - 2 * st::kMargin;
  // y grows by each element's height plus a gap. The text view starts at 20 + 24 + 4 = 48, and the
  // e-mail field at 48 + 160 + 12 = 220.
  double y = st::kTop;

  auto* hint = new Label(QRectF(st::kMargin, y, width, st::kHintHeight));
  hint->setText(QStringLiteral("吐槽内容（200字以内）"));
  hint->setFont(Fonts::system(14));
  hint->setTextColor(Qt::white);
  view()->addSubview(hint);
  y += st::kHintHeight + 4;

  m_textView = new TextView(QRectF(st::kMargin, y, width, st::kTextHeight));
  m_textView->setCornerRadius(st::kCorner);
  m_textView->setBorderColor(Qt::white);
  m_textView->setBorderWidth(st::kBorder);
  m_textView->setFont(Fonts::system(st::kFont));
  // The filter goes on the inner editor, which receives the key presses. Its pointer is kept only
  // for the address comparison in eventFilter.
  m_textEdit = m_textView->textEdit();
  m_textEdit->installEventFilter(this);
  view()->addSubview(m_textView);
  y += st::kTextHeight + st::kGap;

  m_emailField = new TextField(QRectF(st::kMargin, y, width, st::kFieldHeight));
  m_emailField->setKeyboardType(KeyboardType::Email);
  m_emailField->setFont(Fonts::system(st::kFont));
  m_emailField->setBackgroundColor(Qt::white);
  m_emailField->setCornerRadius(st::kCorner);
  const QString address = KitSettings::shared().serviceEmail;
  // The placeholder is chosen once, from the sign-in state at load time.
  m_emailField->setPlaceholder((UserInfoItem::sharedUser().isLogin()
                                    ? QStringLiteral("选填内容 如:")
                                    : QStringLiteral("必填内容 如:")) +
                               address);
  view()->addSubview(m_emailField);
  y += st::kFieldHeight + 2 * st::kGap;

  // The two buttons share one row with a single gap between them. A 375-wide view gives width 345
  // and half (345 - 12) / 2 = 166.5.
  const double half = (width - st::kGap) / 2;
  m_back = new Button(QRectF(st::kMargin, y, half, st::kButtonHeight));
  m_back->setTitle(QStringLiteral("返回"));
  m_back->setTitleColor(UIColorHexBinary::darkTextGrayColor());
  m_back->setBackgroundColor(Qt::white);
  m_back->setCornerRadius(st::kCorner);
  m_back->addAction([this](Button*) { backPressed(); });
  view()->addSubview(m_back);

  m_commit = new Button(QRectF(st::kMargin + half + st::kGap, y, half, st::kButtonHeight));
  m_commit->setTitle(QStringLiteral("提交"));
  m_commit->setTitleColor(Qt::white);
  m_commit->setBackgroundColor(UIColorHexBinary::defineOrangeColor());
  m_commit->setCornerRadius(st::kCorner);
  m_commit->addAction([this](Button*) { submit(); });
  view()->addSubview(m_commit);

  // A tap outside the field being edited closes its keyboard.
  view()->addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* tap) {
    const QPointF at = tap->locationInView(view());
    if (m_textView->isFirstResponder() && !m_textView->frame().contains(at))
      m_textView->resignFirstResponder();
    if (m_emailField->isFirstResponder() && !m_emailField->frame().contains(at))
      m_emailField->resignFirstResponder();
  }));
}

bool FeedBackTableViewController::eventFilter(QObject* watched, QEvent* event) {
  // Return closes the keyboard instead of adding a line; pasted text keeps its
  // line breaks.
  // Compared by address only: the edit also sends events while it is destroyed.
  if (watched == m_textEdit && event->type() == QEvent::KeyPress) {
    // Only Return and Enter are swallowed; other keys and events go on to the base class.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      m_textView->resignFirstResponder();
      return true;
    }
  }
  return BaseViewController::eventFilter(watched, event);
}

void FeedBackTableViewController::backPressed() {
  UIViewControllerFLNavBar::backAction(this);
}

void FeedBackTableViewController::submit() {
  m_textView->resignFirstResponder();
  m_emailField->resignFirstResponder();
  const QString text = m_textView->text();
  // Length is counted in QString UTF-16 units: 200 passes, while 201 shows kTooLongText.
  if (text.isEmpty()) return showMessage(kEmptyText);
  if (text.size() > kMaxLength) return showMessage(kTooLongText);
  // done captures nothing, so it can run after the screen is closed. It shows the server message
  // on failure and kSuccessText on success.
  auto done = [](const QString& msg, bool ok) {
    ProgressHUD::dismiss();
    showMessage(ok ? kSuccessText : msg);
  };
  // A signed-in user's feedback is sent without reading the e-mail field.
  if (UserInfoItem::sharedUser().isLogin()) {
    ProgressHUD::show();
    return FeedBackModel::feedbackWithLogin(text, done);
  }
  const QString email = m_emailField->text();
  // A guest's address is checked only after the text checks have passed.
  if (!NSStringFormate::isEmail(email)) return showMessage(kEmailText);
  ProgressHUD::show();
  FeedBackModel::feedbackWithEmail(text, email, done);
}
