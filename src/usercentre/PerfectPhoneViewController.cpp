/*
 * Shows a phone-binding form: a wrapping note, one text field over a stretchable background, and a
 * submit button that follows whether the field holds text. Loading the screen writes the bind flag
 * "0" at once. submitAction sends the number, the default password and m_authCode. On success it
 * writes "1", shows the password in an alert, and once the alert is dismissed posts the binding
 * notification and backs out of the parent screen.
 */
#include "usercentre/PerfectPhoneViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSide = 20;
constexpr double kNoteTop = 24;
constexpr double kNoteHeight = 40;
constexpr double kNoteFont = 13;
constexpr double kFieldTop = 72;
constexpr double kFieldHeight = 44;
constexpr double kFieldCap = 20;
constexpr double kFieldInset = 12;
constexpr double kFieldFont = 15;
constexpr double kButtonTop = 136;
}  // namespace st
}  // namespace

const QString PerfectPhoneViewController::kBoundText =
    QStringLiteral("绑定成功，您现在可以用绑定的手机号登录，默认密码为：");

void PerfectPhoneViewController::viewDidLoad() {
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double width = view()->bounds().width() - 2 * st::kSide;
  auto* note = new Label(QRectF(st::kSide, st::kNoteTop, width, st::kNoteHeight));
  // Zero lines lets the note wrap inside its 40-point height.
  note->setNumberOfLines(0);
  note->setFont(Fonts::system(st::kNoteFont));
  note->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  note->setText(QStringLiteral("为了您的帐号安全，请绑定手机号码，绑定后可用手机号登录"));
  view()->addSubview(note);

  const QRectF field(st::kSide, st::kFieldTop, width, st::kFieldHeight);
  m_fieldBackgroundImgView = new ImageView(field);
  const Image background = Image::named("login_input_field_o");
  // Insets of 20 on each side keep the image's rounded ends intact and stretch only the middle.
  m_fieldBackgroundImgView->setImage(
      background.resizableImageWithCapInsets(EdgeInsets{0, st::kFieldCap, 0, st::kFieldCap}));
  view()->addSubview(m_fieldBackgroundImgView);
  // The text field sits 12 points inside the background on the left and right.
  m_phoneField = new TextField(field.adjusted(st::kFieldInset, 0, -st::kFieldInset, 0));
  m_phoneField->setFont(Fonts::system(st::kFieldFont));
  m_phoneField->setPlaceholder(QStringLiteral("请输入手机号码"));
  // The button is enabled exactly when the field holds some text; whitespace counts as text.
  m_phoneField->textChanged = [this](TextField* f) {
    m_submitBtn->setEnabled(!f->text().isEmpty());
  };
  view()->addSubview(m_phoneField);
  m_submitBtn = UsercentreForm::addSubmitButton(
      view(), QRectF(st::kSide, st::kButtonTop, width, st::kFieldHeight),
      QStringLiteral("绑    定"));
  m_submitBtn->addAction([this](Button*) { submitAction(); });

  // Until the binding succeeds the account counts as having no phone: a
  // launch in between signs the user out.
  UserDefaults& defaults = UserDefaults::standard();
  // synchronize writes the "0" at once, so it persists even if the app ends before binding.
  defaults.set(kUserDefaultsBindPhone, QStringLiteral("0"));
  defaults.synchronize();
}

void PerfectPhoneViewController::submitAction() {
  UsercentreForm::hideKeyboard({m_phoneField});
  ProgressHUD::show();
  // The password is fetched once and captured, so the alert shows the same password that was sent.
  const QString password = UserInfoModel::defaultBindPassword();
  UserInfoModel::sharedModel().bindPhoneWithPhone(
      m_phoneField->text(), password, m_authCode, QStringLiteral("2"),
      [self = QPointer(this), password](const QString& msg, ResultStatus status) {
        // The HUD is dismissed before the self check, so it closes even if the screen is gone.
        ProgressHUD::dismiss();
        if (!self) return;
        // On failure only the message is shown, and the flag stays "0".
        if (!status) return UsercentreForm::alert(msg);
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(kUserDefaultsBindPhone, QStringLiteral("1"));
        defaults.synchronize();
        UsercentreForm::alert(kBoundText + password, [self](int) {
          // The notification is posted only when the alert closes, whichever button closed it.
          NotificationCenter::defaultCenter().post(kFLNotificationBingdingPhone);
          // Back to the login screen, still signed in: the host leaves without signing out.
          if (self && self->parentViewController())
            UIViewControllerFLNavBar::backAction(self->parentViewController());
        });
      });
}
