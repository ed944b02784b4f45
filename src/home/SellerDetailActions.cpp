// The detail's actions: back, want (ad mode only) and share.
#include <QPointer>

#include "api/HomeADModel.h"
#include "core/model/UserInfoItem.h"
#include "core/net/OfficialSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "home/CountBadge.h"
#include "home/HomeShell.h"
#include "home/SellerDetailViewController.h"
#include "home/ShakeShareService.h"
#include "platform/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

namespace st {
constexpr double kHudDelay = 0.2;
}  // namespace st

void SellerDetailViewController::navBackButtonPressed() {
  UIViewControllerFLNavBar::backAction(this);
}

void SellerDetailViewController::wantThisAdv() {
  if (!isAdMode()) return;
  // A guest meets the sign-in gate rather than sending an empty account.
  if (!HomeShell::shared().login(this)) return;
  ProgressHUD::show();
  QPointer<SellerDetailViewController> self(this);
  const UserInfoItem& user = UserInfoItem::sharedUser();
  HomeADModel::sharedModel().IwangtWithAdvId(
      m_detailId, user.accountId(), user.sign(), [self](const QString& text, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!status) {
          // A refusal or a failed request is shown as one; counts stay.
          MainQueue::main().postAfter(st::kHudDelay,
                                      [text] { ProgressHUD::showErrorWithStatus(text); });
          return;
        }
        MainQueue::main().postAfter(st::kHudDelay,
                                    [text] { ProgressHUD::showSuccessWithStatus(text); });
        if (!self) return;
        const QString count = QString::number(self->m_advWantCount.toInt() + 1);
        CountBadge::put(self->m_wantButton, count);
        self->m_wantButton->setImage(Image::named(QStringLiteral("xiangyao-1@3x")));
        self->m_advWantCount = count;
        self->m_isWanted = true;
      });
}

void SellerDetailViewController::navShareButtonPressed() {
  QPointer<SellerDetailViewController> self(this);
  // The picture is of the detail as the user sees it now: the picker's block
  // runs while it is still up.
  Image picture;
  if (Window* window = Application::frontWindow()) picture = Image(window->grab());
  auto share = [self, picture](const QString& platform) {
    if (platform.isEmpty() || !self || !self->m_currentModel) return;
    const OfficialSettings& settings = OfficialSettings::shared();
    QString text;
    if (self->isAdMode())
      text = QStringLiteral("%1 奖品在免费摇奖平台（蕨光灯APP）等您来拿，先到先摇，奖品多多！")
                 .arg(self->m_currentModel->advname());
    else
      text =
          QStringLiteral(
              "%1 在 "
              "免费摇奖平台（蕨光灯APP）上奖品大放送，等您来拿，先到先摇，摇完即止，下载地址：%2")
              .arg(self->m_currentModel->shopname(), settings.downloadPage);
    ShakeShareService::shared().share(
        {platform}, text, picture, QStringLiteral("蕨光灯"), settings.downloadShort, self,
        [self](bool ok) {
          if (!ok || !self) return;
          // Only an ad earns the extra shake: a shop id is no ad id.
          if (self->isAdMode()) ShakeShareService::shared().grantShake(self->m_detailId);
          FLAlertView::showAlertTitle(QString(), kShareSuccessText, {QStringLiteral("确定")});
          if (self->isAdMode()) {
            self->m_shareCount = QString::number(self->m_shareCount.toInt() + 1);
            self->m_topBar->setShareCount(self->m_shareCount);
          }
        });
  };
  // No hint line here: the picker is the plain one, whatever the mode.
  ShakeShareService::shared().pick(ShakeShareService::PickerHint::None, share);
}
