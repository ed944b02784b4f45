/*
 * Shake code entry screen. The code comes from the text field or from the QR scanner route, and
 * both paths meet in verifyQRCode. That method asks the server what the code stands for while
 * m_verifying blocks a second request. A type "1" reply is kept in m_adInfo, and openActivity
 * pushes the shake room with that ad's id. Layout is built once in viewDidLoad as a vertical
 * chain, each element placed below the bottom of the previous one.
 */
#include "home/ADCodeViewController.h"

#include <QPointer>

#include "api/HomeADModel.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/Routes.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

namespace st {
constexpr double kSmallScreen = 568;
constexpr double kHintFont = 12;
constexpr double kHintScanFont = 16;
constexpr double kSideInset = 30;
constexpr double kFieldTop = 30;
constexpr double kFieldHeight = 44;
constexpr double kButtonHeight = 44;
constexpr double kQrSize = 120;
}  // namespace st

const QString ADCodeViewController::kStoryboard = QStringLiteral("HomeAD");
const QString ADCodeViewController::kIdentifier = QStringLiteral("ADCode");
const QString ADCodeViewController::kActivityIdentifier = QStringLiteral("ADCodeActivity");

ADCodeViewController::ADCodeViewController() = default;

void ADCodeViewController::viewDidLoad() {
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  // The white back arrow needs the theme's bar, whatever bar it came on.
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setTitle(QStringLiteral("摇奖码"));
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double w = view()->bounds().width();
  // Screens taller than 568 points get explicit hint font sizes; shorter ones keep the labels'
  // default font.
  const bool tall = Screen::height() > st::kSmallScreen;

  // The chain runs as follows: field 30–74, hint 80–100, button 114–158, QR image 198–318, scan
  // caption from 328.
  m_field = new TextField(
      QRectF(st::kSideInset, st::kFieldTop, w - 2 * st::kSideInset, st::kFieldHeight));
  m_field->setBackgroundColor(Qt::white);
  m_field->setCornerRadius(4);
  m_field->setPlaceholder(QStringLiteral("请输入摇奖码"));
  // The confirm button is enabled exactly while the field holds text.
  m_field->textChanged = [this](TextField* field) { m_next->setEnabled(!field->text().isEmpty()); };
  m_field->shouldReturn = [](TextField* field) {
    field->resignFirstResponder();
    return true;
  };
  view()->addSubview(m_field);

  m_hintLabel =
      new Label(QRectF(st::kSideInset, m_field->frame().bottom() + 6, w - 2 * st::kSideInset, 20));
  m_hintLabel->setText(QStringLiteral("输入商家提供的摇奖码,进入摇奖活动"));
  m_hintLabel->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  if (tall) m_hintLabel->setFont(Fonts::system(st::kHintFont));
  view()->addSubview(m_hintLabel);

  m_next = new Button(QRectF(st::kSideInset, m_hintLabel->frame().bottom() + 14,
                             w - 2 * st::kSideInset, st::kButtonHeight));
  const Image back = Image::named(QStringLiteral("login_btn_r"));
  // Cap insets of half the image width leave only the middle column to stretch. A 40-point image
  // keeps 20 points fixed at each end.
  const double cap = back.size().width() / 2;
  m_next->setBackgroundImage(back.resizableImageWithCapInsets(EdgeInsets{0, cap, 0, cap}));
  m_next->setTitle(QStringLiteral("确定"));
  m_next->setTitleColor(Qt::white);
  m_next->setEnabled(false);
  m_next->addAction([this](Button*) { nextAction(); });
  view()->addSubview(m_next);

  m_qr = new ImageView(
      QRectF((w - st::kQrSize) / 2, m_next->frame().bottom() + 40, st::kQrSize, st::kQrSize));
  m_qr->setImage(Image::named(QStringLiteral("qr_code")));
  view()->addSubview(m_qr);
  // An invisible button with the QR image's frame makes the image itself tappable.
  m_scan = new Button(m_qr->frame());
  m_scan->addAction([this](Button*) { scanQRCode(); });
  view()->addSubview(m_scan);

  m_hintScanLabel = new Label(QRectF(0, m_qr->frame().bottom() + 10, w, 24));
  m_hintScanLabel->setText(QStringLiteral("点击扫描二维码"));
  m_hintScanLabel->setTextAlignment(Qt::AlignCenter);
  m_hintScanLabel->setTextColor(UIColorHexBinary::darkTextGrayColor());
  if (tall) m_hintScanLabel->setFont(Fonts::system(st::kHintScanFont));
  view()->addSubview(m_hintScanLabel);
}

void ADCodeViewController::scanQRCode() {
  // Hides the keyboard before the scanner screen opens.
  m_field->resignFirstResponder();
  QPointer<ADCodeViewController> self(this);
  Routes::adCodeScan.open(*this, {[self](const QString& code) {
    if (self) self->scanedCode(code);
  }});
}

void ADCodeViewController::nextAction() {
  // Kept as a guard because the button's enabled state may lag behind the text.
  if (m_field->text().isEmpty()) return;
  verifyQRCode(m_field->text());
}

void ADCodeViewController::scanedCode(const QString& code) {
  verifyQRCode(code);
}

void ADCodeViewController::verifyQRCode(const QString& code) {
  // Drops any code submitted while a query is pending, so a double tap or a scan during a query
  // sends one request.
  if (m_verifying) return;
  m_verifying = true;
  ProgressHUD::show();
  QPointer<ADCodeViewController> self(this);
  HomeADModel::sharedModel().queryshakecodeWithShakecode(
      code, [self](const ShakeCodeItem& target, const QString& msg, ResultStatus status) {
        // The HUD is dismissed even if the controller is gone, so it never stays on screen.
        ProgressHUD::dismiss();
        if (!self) return;
        // Cleared before the outcome is handled, so a failed code can be corrected and sent again.
        self->m_verifying = false;
        if (!status) {
          FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
          return;
        }
        if (target.type() == QStringLiteral("1")) {
          self->m_adInfo = target;
          self->openActivity();
        } else {
          // "2" and other types lead nowhere yet.
          qCInfo(lcHome).noquote() << "shake code of type" << target.type() << "opens nothing";
        }
      });
}

void ADCodeViewController::openActivity() {
  ViewController* room = Storyboard::instantiate(kStoryboard, kActivityIdentifier);
  if (!room) {
    HomeShell::shared().missingScreen(kStoryboard, kActivityIdentifier);
    return;
  }
  // The id is handed over before the push, so it is in place when the room loads its view and
  // queries the ad.
  const QString advid = m_adInfo.id();
  // Set through the meta-object by name. Any screen class with an invokable setAdvid works, and a
  // failure only logs while the room still opens.
  if (!QMetaObject::invokeMethod(room, "setAdvid", Q_ARG(QString, advid)))
    qCWarning(lcHome) << "the shake room takes no setAdvid";
  if (NavigationController* nav = navigationController())
    nav->pushViewController(room, true);
  else
    room->deleteLater();
}
