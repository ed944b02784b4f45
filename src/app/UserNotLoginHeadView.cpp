/*
 * Builds the guest header in a 250 by 150 frame: a centred default head with a white circular
 * border, and two outlined buttons, "登录" and "注册", side by side. Each button's action calls the
 * matching std::function that the owner sets. When that function is unset, the tap does nothing.
 */
#include "app/UserNotLoginHeadView.h"

#include "core/ui/ViewHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kWidth = 250;
constexpr double kAvatarBorder = 1;
// Signed out: the default head and the two outlined buttons.
constexpr QRectF kGuestAvatar{95, 18, 60, 60};
// The head is centred: x 95 plus a width of 60 leaves 95 on each side of 250. The buttons span 30
// to 116 and 134 to 220, with an 18 gap between them and 30 at each edge.
constexpr QRectF kLoginButton{30, 96, 86, 30};
constexpr QRectF kRegisterButton{134, 96, 86, 30};
constexpr double kOutlineFontSize = 15;
constexpr double kOutlineBorder = 1;
}  // namespace st

// A flat outlined button on the theme colour.
Button* makeOutlineButton(View* parent, const QRectF& frame, const QString& title) {
  auto* button = new Button(frame);
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setFont(Fonts::system(st::kOutlineFontSize));
  button->setBorderColor(Qt::white);
  button->setBorderWidth(st::kOutlineBorder);
  // A radius of half the height gives fully rounded ends: 15 for these 30-high buttons.
  button->setCornerRadius(frame.height() / 2);
  parent->addSubview(button);
  return button;
}

}  // namespace

UserNotLoginHeadView::UserNotLoginHeadView() : View(QRectF(0, 0, st::kWidth, kHeight)) {
  auto* avatar = new ImageView(st::kGuestAvatar);
  avatar->setImage(Image::named("celan_defaultHead"));
  UIImageViewCircle::showAsCircleWithBorder(avatar, st::kAvatarBorder, Qt::white);
  addSubview(avatar);
  m_login = makeOutlineButton(this, st::kLoginButton, QStringLiteral("登录"));
  m_register = makeOutlineButton(this, st::kRegisterButton, QStringLiteral("注册"));
  m_login->addAction([this](Button*) { loginAc(); });
  m_register->addAction([this](Button*) { registerAc(); });
}

void UserNotLoginHeadView::loginAc() {
  if (loginAction) loginAction();
}

void UserNotLoginHeadView::registerAc() {
  if (registerAction) registerAction();
}
