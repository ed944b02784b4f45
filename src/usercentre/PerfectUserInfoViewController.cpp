/*
 * Shows the profile form that follows registration: a round avatar that opens a photo picker and
 * uploads the chosen picture, a nickname field, two sex buttons sharing one handler, a grid of
 * favourite types, and a done button. perfectAction sends the fields and dismisses on success. The
 * skip item dismisses without sending anything. Each avatar tap makes a new PhotoTakeHelper and
 * keeps it in m_photoHelper, replacing the previous one.
 */
#include "usercentre/PerfectUserInfoViewController.h"

#include <QPointer>

#include "api/UserInfoModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/UserInfoItem.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "usercentre/FavoriteTypesView.h"
#include "usercentre/PhotoTakeHelper.h"
#include "usercentre/UsercentreForm.h"

namespace {
namespace st {
constexpr double kSkipWidth = 40;
constexpr double kSkipHeight = 22;
constexpr double kSkipFont = 14;
constexpr double kHeadTop = 20;
constexpr double kHeadSize = 80;
constexpr double kSide = 20;
constexpr double kFieldTop = 115;
constexpr double kFieldHeight = 44;
constexpr double kSexTop = 172;
constexpr double kSexWidth = 80;
constexpr double kSexHeight = 30;
constexpr double kSexGap = 30;
constexpr double kFont = 15;
constexpr double kTitleTop = 216;
constexpr double kTitleHeight = 30;
constexpr double kFavoritesTop = 248;
constexpr double kFavoritesHeight = 200;
constexpr double kButtonGap = 16;
constexpr double kButtonHeight = 44;
}  // namespace st
}  // namespace

PerfectUserInfoViewController::PerfectUserInfoViewController() = default;

PerfectUserInfoViewController::~PerfectUserInfoViewController() {
  // The helper is created without a parent, so it is scheduled for deletion here if still set.
  if (m_photoHelper) m_photoHelper->deleteLater();
}

void PerfectUserInfoViewController::viewDidLoad() {
  setTitle(QStringLiteral("完善资料"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  initializeViews();
}

void PerfectUserInfoViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The bar is made visible on every appearance, whatever the previous screen left it as.
  if (NavigationController* nav = navigationController()) nav->setNavigationBarHidden(false);
}

Button* PerfectUserInfoViewController::addSexButton(const QRectF& frame, const QString& title,
                                                    int tag) {
  // The tag (1 or 2) is the sex value sent later. Both states share the title; the selected state
  // switches the background image and uses white text.
  auto* button = new Button(frame);
  button->setTag(tag);
  button->setTitle(title);
  button->setTitle(title, Button::Selected);
  button->setFont(Fonts::system(st::kFont));
  button->setBackgroundImage(Image::named("btn_94x35_g"));
  button->setBackgroundImage(Image::named("btn_94x35_r"), Button::Selected);
  button->setTitleColor(UIColorHexBinary::darkTextGrayColor());
  button->setTitleColor(Qt::white, Button::Selected);
  button->addAction([this](Button* sender) { sexSelecteAction(sender); });
  view()->addSubview(button);
  return button;
}

void PerfectUserInfoViewController::initializeViews() {
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double width = view()->bounds().width();

  m_headerImageView = new ImageView(
      QRectF((width - st::kHeadSize) / 2, st::kHeadTop, st::kHeadSize, st::kHeadSize));
  m_headerImageView->setContentMode(ImageView::ScaleAspectFill);
  m_headerImageView->setCornerRadius(st::kHeadSize / 2);
  m_headerImageView->setMasksToBounds(true);
  // The placeholder shows until the URL loads, or stays when the URL is empty or fails.
  m_headerImageView->setImageWithURL(QUrl(UserInfoItem::sharedUser().headportrait()),
                                     Image::named("perfect_header"));
  m_headerImageView->addGestureRecognizer(
      new TapGestureRecognizer([this](GestureRecognizer*) { changeHeader(); }));
  view()->addSubview(m_headerImageView);

  m_skipBtn = new Button(QRectF(0, 0, st::kSkipWidth, st::kSkipHeight));
  m_skipBtn->setTitle(QStringLiteral("跳过>"));
  m_skipBtn->setTitleColor(Qt::white);
  m_skipBtn->setFont(Fonts::system(st::kSkipFont));
  m_skipBtn->addAction([this](Button*) { backAction(); });
  navigationItem()->setRightBarButtonItem(m_skipBtn);
  // No way back into the registration: the left item is an empty view.
  navigationItem()->setLeftBarButtonItem(new View(QRectF(0, 0, st::kSkipWidth, st::kSkipHeight)));

  // Only the text field of addField's result is kept.
  m_nickname =
      UsercentreForm::addField(
          view(), QRectF(st::kSide, st::kFieldTop, width - 2 * st::kSide, st::kFieldHeight),
          "login_input_field_o", QStringLiteral("请输入昵称"))
          .text;

  auto* sexTitle = new Label(QRectF(st::kSide, st::kSexTop, 60, st::kSexHeight));
  sexTitle->setText(QStringLiteral("性别"));
  sexTitle->setFont(Fonts::system(st::kFont));
  sexTitle->setTextColor(UIColorHexBinary::darkTextGrayColor());
  view()->addSubview(sexTitle);
  // The sex buttons start 60 points after the margin: boy at x 80 and girl at 80 + 80 + 30 = 190.
  const double sexLeft = st::kSide + 60;
  m_boyBtn = addSexButton(QRectF(sexLeft, st::kSexTop, st::kSexWidth, st::kSexHeight),
                          QStringLiteral("男"), 1);
  m_girlBtn = addSexButton(
      QRectF(sexLeft + st::kSexWidth + st::kSexGap, st::kSexTop, st::kSexWidth, st::kSexHeight),
      QStringLiteral("女"), 2);

  auto* typesTitle =
      new Label(QRectF(st::kSide, st::kTitleTop, width - 2 * st::kSide, st::kTitleHeight));
  typesTitle->setText(QStringLiteral("选择喜欢的广告类型"));
  typesTitle->setFont(Fonts::system(st::kFont));
  typesTitle->setTextColor(UIColorHexBinary::darkTextGrayColor());
  view()->addSubview(typesTitle);
  // The grid spans the screen less 20 points: gaps of (width - 260) / 4.
  m_favorites =
      new FavoriteTypesView(QRectF(10, st::kFavoritesTop, width - 20, st::kFavoritesHeight));
  view()->addSubview(m_favorites);
  // The grid fills itself with the types; the selection is read back only on submit.
  m_favorites->updateTypeList();

  // The done button sits below the grid at y 248 + 200 + 16 = 464.
  m_perfectBtn = UsercentreForm::addSubmitButton(
      view(),
      QRectF(st::kSide, st::kFavoritesTop + st::kFavoritesHeight + st::kButtonGap,
             width - 2 * st::kSide, st::kButtonHeight),
      QStringLiteral("完  成"));
  // The button is enabled from the start because every field may be left empty.
  m_perfectBtn->setEnabled(true);
  m_perfectBtn->addAction([this](Button*) { perfectAction(); });
}

void PerfectUserInfoViewController::sexSelecteAction(Button* sender) {
  // m_sex starts empty and toInt gives 0, so the first tap always sets it; tapping the selected
  // button again changes nothing.
  if (sender->tag() != m_sex.toInt()) m_sex = QString::number(sender->tag());
  m_boyBtn->setSelected(m_sex.toInt() == 1);
  // Girl is shown selected whenever m_sex is not 1, which after any tap means it is 2.
  m_girlBtn->setSelected(m_sex.toInt() != 1);
}

void PerfectUserInfoViewController::changeHeader() {
  UsercentreForm::hideKeyboard({m_nickname});
  // A previous helper is scheduled for deletion before the new one takes its place.
  if (m_photoHelper) m_photoHelper->deleteLater();
  auto* helper = new PhotoTakeHelper;
  m_photoHelper = helper;
  helper->setAllowsEditing(true);
  QPointer<PerfectUserInfoViewController> self(this);
  // The JPEG bytes reach uploadHead only while this controller still exists.
  helper->setPhotoTaken([self](const QByteArray& jpeg) {
    if (self) self->uploadHead(jpeg);
  });
  // The helper schedules its own deletion when its finished callback runs.
  helper->finished = [helper] { helper->deleteLater(); };
  helper->showActionSheetRootVC(this);
}

void PerfectUserInfoViewController::uploadHead(const QByteArray& jpeg) {
  QPointer<PerfectUserInfoViewController> self(this);
  UserInfoModel::sharedModel().uploadheadWithHeadportrait(
      jpeg, [self](const QString& msg, ResultStatus status) {
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        self->m_headerImageView->setImageWithURL(QUrl(UserInfoItem::sharedUser().headportrait()),
                                                 Image::named("perfect_header"));
      });
}

void PerfectUserInfoViewController::perfectAction() {
  UsercentreForm::hideKeyboard({m_nickname});
  UserDetailFields fields;
  // An empty nickname leaves fields.nickname unset. The sex is sent as stored, which is the empty
  // string if no button was tapped.
  if (!m_nickname->text().isEmpty()) fields.nickname = m_nickname->text();
  fields.sex = m_sex;
  fields.favorite = m_favorites->selectedNames();
  ProgressHUD::show();
  QPointer<PerfectUserInfoViewController> self(this);
  UserInfoModel::sharedModel().updateUserDetailWithNickname(
      fields, [self](const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (!self) return;
        if (!status) return UsercentreForm::alert(msg);
        // Other screens get the info-changed notification before this one dismisses.
        NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
        self->backAction();
      });
}

void PerfectUserInfoViewController::backAction() {
  // Both skip and a successful submit leave through this animated dismiss.
  dismissViewController(true);
}
