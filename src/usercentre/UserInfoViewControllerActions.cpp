// The profile screen's actions: row taps, the four choosers, the head image,
// the bindings, the sign-out and the save on leaving.
#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "platform/SocialKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "usercentre/BindingChooseView.h"
#include "usercentre/BindingPhoneViewController.h"
#include "usercentre/FavoriteTypesView.h"
#include "usercentre/IncomeChooseView.h"
#include "usercentre/PhotoTakeChooseView.h"
#include "usercentre/PhotoTakeHelper.h"
#include "usercentre/SexChooseView.h"
#include "usercentre/UserCentreLog.h"
#include "usercentre/UserInfoProfile.h"
#include "usercentre/UserInfoViewController.h"
#include "usercentre/UsercentreForm.h"
#include "usercentre/UsercentreScreens.h"

namespace {

// An empty field gives nullopt, so that member of UserDetailFields stays unset. Since record
// values appear only as placeholders, a field the user never typed into stays empty.
std::optional<QString> textOrNothing(const TextField* field) {
  const QString text = field->text();
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Saves one field of the record after the server took it: the record takes
// the value and is archived.
void storeInRecord(const QString& key, const QString& value) {
  // The in-memory record is updated even when archiving fails; the failure is only logged.
  UserInfoItem& user = UserInfoItem::sharedUser();
  user.updateUser(QVariantMap{{key, value}});
  if (!user.archive()) qCWarning(lcUserCentre) << "user record could not be archived";
}

}  // namespace

void UserInfoViewController::didSelectRow(int row) {
  // The keyboard is hidden for every row tap, including rows that do nothing, such as the head,
  // phone and text rows.
  dismissKey();
  switch (row) {
    case BindingRow:
      return changeBinding();
    case PasswordRow:
      // If the storyboard screen cannot be pushed, it is reported as missing instead of failing
      // silently.
      if (!UsercentreScreens::push(this, QStringLiteral("UserInfo"),
                                   QStringLiteral("EditPasswordViewController")))
        UsercentreScreens::reportMissing(QStringLiteral("UserInfo"),
                                         QStringLiteral("EditPasswordViewController"));
      return;
    case SexRow:
      return changeSex();
    case IncomeRow:
      return changeIncome();
    default:
      return;
  }
}

void UserInfoViewController::changeSex() {
  dismissKey();
  // Sex can be chosen only while the record reads 0, meaning empty, "0" or non-numeric. Once it is
  // "1" or "2", the tap does nothing.
  if (UserInfoProfile::integerValue(UserInfoItem::sharedUser().sex()) != 0) return;
  auto* chooser = new SexChooseView;
  // The server may answer after the screen is gone. The record is still updated and the alert
  // still shown, but views are only touched through a live self.
  QPointer<UserInfoViewController> self(this);
  chooser->block = [self](int value) {
    const QString sex = QString::number(value);
    ProgressHUD::show();
    UserDetailFields fields;
    fields.sex = sex;
    UserInfoModel::sharedModel().updateUserDetailWithNickname(
        fields, [self, sex](const QString& msg, ResultStatus status) {
          ProgressHUD::dismiss();
          if (!status) return UsercentreForm::alert(msg);
          // The record changes only after the server accepts the value, and updateSex then reads
          // it back from the record.
          storeInRecord(QStringLiteral("sex"), sex);
          if (self) self->updateSex();
          UsercentreForm::alert(kChangedText);
        });
  };
  chooser->show();
}

void UserInfoViewController::changeIncome() {
  dismissKey();
  auto* chooser = new IncomeChooseView;
  QPointer<UserInfoViewController> self(this);
  chooser->incomeBlock = [self](const QString& income) {
    ProgressHUD::show();
    UserDetailFields fields;
    fields.income = income;
    UserInfoModel::sharedModel().updateUserDetailWithNickname(
        fields, [self, income](const QString& msg, ResultStatus status) {
          ProgressHUD::dismiss();
          if (!status) return UsercentreForm::alert(msg);
          storeInRecord(QStringLiteral("income"), income);
          // The label is refilled from the record that storeInRecord has just updated.
          if (self) self->m_incomeLabel->setText(UserInfoItem::sharedUser().income());
          UsercentreForm::alert(kChangedText);
        });
  };
  chooser->show();
}

void UserInfoViewController::changeHeaderImage() {
  dismissKey();
  // The chooser is told whether a camera exists, so it can leave that source out.
  const bool camera = ImagePicker::shared().isSourceTypeAvailable(ImagePicker::SourceType::Camera);
  auto* chooser = new PhotoTakeChooseView(camera);
  QPointer<UserInfoViewController> self(this);
  chooser->block = [self](int type) {
    if (self) self->showAsType(type);
  };
  chooser->show();
}

void UserInfoViewController::showAsType(int type) {
  // Any earlier helper is queued for deletion before being replaced, so only one helper is live at
  // a time.
  if (m_photoHelper) m_photoHelper->deleteLater();
  auto* helper = new PhotoTakeHelper;
  m_photoHelper = helper;
  helper->setAllowsEditing(true);
  QPointer<UserInfoViewController> self(this);
  helper->setPhotoTaken([self](const QByteArray& jpeg) {
    if (self) self->uploadHead(jpeg);
  });
  // The helper deletes itself when finished. The QPointer in m_photoHelper then becomes null, so
  // the destructor and the next showAsType skip it.
  helper->finished = [helper] { helper->deleteLater(); };
  helper->setRootVC(this);
  helper->showAsType(type);
}

void UserInfoViewController::uploadHead(const QByteArray& jpeg) {
  ProgressHUD::show();
  QPointer<UserInfoViewController> self(this);
  UserInfoModel::sharedModel().uploadheadWithHeadportrait(
      jpeg, [self](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!status) return UsercentreForm::alert(msg);
        // On success the head image is reloaded from the record's headportrait URL, with
        // "perfect_header" passed as the image argument.
        if (self)
          self->m_headerImageview->setImageWithURL(QUrl(UserInfoItem::sharedUser().headportrait()),
                                                   Image::named("perfect_header"));
      });
}

void UserInfoViewController::changeBinding() {
  dismissKey();
  const UserInfoItem& user = UserInfoItem::sharedUser();
  // This is the same test updateOtherAccountLOG uses, so the row's title always matches what a tap
  // does.
  if (UserInfoProfile::offersPhoneBinding(user.isbindPhone(), user.isbindOtherLogin())) {
    auto* binding = dynamic_cast<BindingPhoneViewController*>(Storyboard::instantiate(
        QStringLiteral("Login"), QStringLiteral("BindingPhoneViewController")));
    NavigationController* nav = navigationController();
    // If either the instantiated screen or the navigation controller is missing, the screen is
    // deleted (a null one is harmless to delete) and reported as missing.
    if (!binding || !nav) {
      delete binding;
      return UsercentreScreens::reportMissing(QStringLiteral("Login"),
                                              QStringLiteral("BindingPhoneViewController"));
    }
    binding->setComeFromType(BindingPhoneViewController::kFromProfileOrPrize);
    nav->pushViewController(binding, true);
    return;
  }
  auto* chooser = new BindingChooseView(SocialKit::shared().isQQInstalled());
  QPointer<UserInfoViewController> self(this);
  // Types 1 and 2 are the codes bindingLogoName maps to the QQ and Sina logos; any other value
  // does nothing.
  chooser->block = [self](int type) {
    if (!self) return;
    if (type == 1) self->bindingWithQQ();
    if (type == 2) self->bindingWithSina();
  };
  chooser->show();
}

void UserInfoViewController::bindingWithQQ() {
  bindingWith(1);
}

void UserInfoViewController::bindingWithSina() {
  bindingWith(2);
}

void UserInfoViewController::bindingWith(int type) {
  // Any type other than 1 is treated as Sina.
  const SocialPlatform platform = type == 1 ? SocialPlatform::QQ : SocialPlatform::Sina;
  QPointer<UserInfoViewController> self(this);
  SocialKit::shared().login(platform, this, [self, platform, type](const SocialResponse& response) {
    // Cancelled or failed logins, and accounts without an access token, end silently with no
    // alert.
    if (!self || response.responseCode != SocialKit::kSuccessCode) return;
    const auto account = SocialKit::shared().account(platform);
    if (!account || !account->hasAccessToken) return;
    self->bindingWithToken(account->accessToken, type);
  });
}

void UserInfoViewController::bindingWithToken(const QString& token, int type) {
  ProgressHUD::show();
  QPointer<UserInfoViewController> self(this);
  UserInfoModel::sharedModel().bindOtherAccountWithAccount(
      token, QString::number(type), [self, type](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!status) return UsercentreForm::alert(msg);
        // Storing the type makes updateOtherAccountLOG show the right logo; type 2 is stored as
        // "2", which shows "log_sina".
        storeInRecord(QStringLiteral("isbindOtherLogin"), QString::number(type));
        if (self) self->updateOtherAccountLOG();
        UsercentreForm::alert(type == 1   ? QStringLiteral("绑定QQ成功")
                              : type == 2 ? QStringLiteral("绑定新浪微博成功")
                                          : QStringLiteral("绑定成功"));
      });
}

void UserInfoViewController::updateUserInfoafterBingPhone() {
  ProgressHUD::show();
  QPointer<UserInfoViewController> self(this);
  // The query's result is ignored; the views are refilled from the record either way.
  UserInfoModel::sharedModel().queryUserDetail([self](const QString&, ResultStatus) {
    ProgressHUD::dismiss();
    if (self) self->updateUserInfo();
  });
}

void UserInfoViewController::logoutAction() {
  dismissKey();
  // logout() answers true whenever the archive can no longer sign anyone in,
  // even when the file had to be overwritten rather than removed.
  if (!UserInfoItem::sharedUser().logout()) return UsercentreForm::alert(kLogoutFailedText);
  QPointer<UserInfoViewController> self(this);
  UsercentreForm::alert(kLoggedOutText, [self](int) {
    // This calls the navigation bar's backAction directly rather than this class's, so no profile
    // save is sent after signing out.
    if (self) UIViewControllerFLNavBar::backAction(self);
  });
}

void UserInfoViewController::backAction() {
  dismissKey();
  const QString age = m_age->text();
  // A refused age, such as "200", keeps the user on the screen and puts the cursor back in the age
  // field after the alert.
  if (UserInfoProfile::ageRefused(age)) {
    QPointer<UserInfoViewController> self(this);
    FLAlertView::showAlertTitle(UsercentreForm::kAlertTitle, kBadAgeText, {QStringLiteral("好的")},
                                [self](int) {
                                  if (self) self->m_age->becomeFirstResponder();
                                });
    return;
  }
  UserDetailFields fields;
  fields.nickname = textOrNothing(m_nickname);
  fields.occupation = textOrNothing(m_job);
  fields.email = textOrNothing(m_email);
  fields.qq = textOrNothing(m_qq);
  fields.age = textOrNothing(m_age);
  // The favourites are sent whether or not they changed, as worked out by favoritesToSend.
  fields.favorite = UserInfoProfile::favoritesToSend(m_favorites->selectedNames(),
                                                     m_userOldFavorite, m_favorites->allFavorite());
  // The save runs on after the screen has gone; a failure is not reported.
  UserInfoModel::sharedModel().updateUserDetailWithNickname(
      fields, [](const QString& msg, ResultStatus status) {
        if (!status) {
          qCInfo(lcUserCentre).noquote() << "profile not saved:" << msg;
          return;
        }
        // After a successful save the record is queried again, with no callback.
        UserInfoModel::sharedModel().queryUserDetail({});
      });
  // The screen leaves at once, before the server answers.
  UIViewControllerFLNavBar::backAction(this);
}
