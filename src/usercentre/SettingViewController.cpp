/*
 * Builds the settings screen in code and ties each row to FLClient or a service. viewDidLoad
 * stacks three switch rows and four button rows down a running y, rounds them all, loads the
 * switches from FLClient's stored preferences and then attaches the handlers. Each switch handler
 * writes its new state back to FLClient. The guide button calls a process-wide callback kept in a
 * function-local static, which setGuideShower replaces. The cache button clears the image loader's
 * disk cache and confirms with an alert.
 */
#include "usercentre/SettingViewController.h"

#include <QPointer>

#include "core/model/FLClient.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "usercentre/UserCentreLog.h"

namespace {
namespace st {
constexpr double kSide = 15;
constexpr double kTop = 20;
constexpr double kRowHeight = 44;
constexpr double kRowGap = 12;
constexpr double kSectionGap = 24;
constexpr double kTitleInset = 20;
constexpr double kFont = 15;
constexpr double kBorderAlpha = 0.2;
constexpr double kBorderWidth = 0.5;
}  // namespace st

// A function-local static, so the callback exists on first use whatever the static initialisation
// order. It stays empty until setGuideShower installs one, and all SettingViewController instances
// share it.
std::function<void()>& guideShower() {
  static std::function<void()> shower;
  return shower;
}
}  // namespace

const QString SettingViewController::kCacheClearedText = QStringLiteral("缓存清理成功!");

void SettingViewController::setGuideShower(std::function<void()> shower) {
  guideShower() = std::move(shower);
}

void SettingViewController::roundwithGray(View* view) {
  // Half the height gives fully round ends: a 44-high row gets radius 22. The bounds are read at
  // call time, so the row must already have its final frame.
  view->setCornerRadius(view->bounds().height() / 2);
  view->setMasksToBounds(true);
  // The alpha is 255 * 0.2 = 51, truncated to int.
  view->setBorderColor(QColor(0, 0, 0, int(255 * st::kBorderAlpha)));
  view->setBorderWidth(st::kBorderWidth);
}

View* SettingViewController::addSwitchRow(double y, const QString& title, Switch** toggle) {
  // Each row spans the view's width less 15 on each side.
  const double width = view()->bounds().width() - 2 * st::kSide;
  auto* row = new View(QRectF(st::kSide, y, width, st::kRowHeight));
  row->setBackgroundColor(Qt::white);
  auto* label = new Label(QRectF(st::kTitleInset, 0, width / 2, st::kRowHeight));
  label->setText(title);
  label->setFont(Fonts::system(st::kFont));
  label->setTextColor(UIColorHexBinary::darkTextGrayColor());
  row->addSubview(label);
  *toggle = new Switch;
  (*toggle)->setFrame(QRectF(width - st::kTitleInset - Switch::kWidth,
                             (st::kRowHeight - Switch::kHeight) / 2, Switch::kWidth,
                             Switch::kHeight));
  (*toggle)->setOnTintColor(UIColorHexBinary::defineGlobalColor());
  // The new switch reaches the caller's member through the out-parameter; the row is the return
  // value.
  row->addSubview(*toggle);
  view()->addSubview(row);
  return row;
}

Button* SettingViewController::addButtonRow(double y, const QString& title, const QString& value) {
  const double width = view()->bounds().width() - 2 * st::kSide;
  auto* button = new Button(QRectF(st::kSide, y, width, st::kRowHeight));
  button->setBackgroundColor(Qt::white);
  auto* label = new Label(QRectF(st::kTitleInset, 0, width / 2, st::kRowHeight));
  label->setText(title);
  label->setFont(Fonts::system(st::kFont));
  label->setTextColor(UIColorHexBinary::darkTextGrayColor());
  // The labels ignore touches, so a tap on the text still reaches the button.
  label->setUserInteractionEnabled(false);
  button->addSubview(label);
  // A detail label is added only for a non-empty value; here only the version row passes one.
  if (!value.isEmpty()) {
    auto* detail = new Label(QRectF(width / 2, 0, width / 2 - st::kTitleInset, st::kRowHeight));
    detail->setText(value);
    detail->setFont(Fonts::system(st::kFont));
    detail->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
    detail->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    detail->setUserInteractionEnabled(false);
    button->addSubview(detail);
  }
  view()->addSubview(button);
  return button;
}

void SettingViewController::viewDidLoad() {
  setTitle(QStringLiteral("设置"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());

  // y advances by the row height plus 12 within a group and plus 24 between the switch group and
  // the button group. The switches sit at 20, 76 and 132, the guide row at 132 + 44 + 24 = 200,
  // then 256, 312 and 368.
  double y = st::kTop;
  m_shakeMusicBg = addSwitchRow(y, QStringLiteral("摇一摇音效"), &m_shakeMusicSwitch);
  y += st::kRowHeight + st::kRowGap;
  m_zjMusicBg = addSwitchRow(y, QStringLiteral("中奖音效"), &m_zjMusicSwitch);
  y += st::kRowHeight + st::kRowGap;
  m_pushMusicBg = addSwitchRow(y, QStringLiteral("消息推送"), &m_pushMusicSwitch);
  y += st::kRowHeight + st::kSectionGap;
  m_userGuide = addButtonRow(y, QStringLiteral("新手引导"));
  y += st::kRowHeight + st::kRowGap;
  m_grade = addButtonRow(y, QStringLiteral("给我们评分"));
  y += st::kRowHeight + st::kRowGap;
  m_cleanCache = addButtonRow(y, QStringLiteral("清除缓存"));
  y += st::kRowHeight + st::kRowGap;
  m_editionInspection =
      addButtonRow(y, QStringLiteral("当前版本"), QStringLiteral("V") + FLClient::getAppVersion());

  for (View* row : {m_shakeMusicBg, m_zjMusicBg, m_pushMusicBg, static_cast<View*>(m_userGuide),
                    static_cast<View*>(m_grade), static_cast<View*>(m_cleanCache),
                    static_cast<View*>(m_editionInspection)})
    roundwithGray(row);

  FLClient& client = FLClient::currentClient();
  // The stored states are applied before any valueChanged handler is attached, so loading them
  // cannot write them back to FLClient.
  m_shakeMusicSwitch->setOn(client.enableShakeEffect(), true);
  m_zjMusicSwitch->setOn(client.enablePrizeEffect(), true);
  m_pushMusicSwitch->setOn(client.enableSTSwitch(), true);
  m_shakeMusicSwitch->valueChanged = [this](Switch*) { shakeMusicSwitched(); };
  m_zjMusicSwitch->valueChanged = [this](Switch*) { zjMusicSwitched(); };
  m_pushMusicSwitch->valueChanged = [this](Switch*) { pushMusicSwitched(); };
  m_userGuide->addAction([this](Button*) { guidPressed(); });
  m_grade->addAction([this](Button*) { gradePressed(); });
  m_cleanCache->addAction([this](Button*) { cleanCachePressed(); });
}

void SettingViewController::shakeMusicSwitched() {
  FLClient::currentClient().setEnableShakeEffect(m_shakeMusicSwitch->isOn());
}

void SettingViewController::zjMusicSwitched() {
  FLClient::currentClient().setEnablePrizeEffect(m_zjMusicSwitch->isOn());
}

void SettingViewController::pushMusicSwitched() {
  FLClient::currentClient().setEnableTSSwitch(m_pushMusicSwitch->isOn());
}

void SettingViewController::guidPressed() {
  // With no shower installed, the tap only logs a warning.
  if (!guideShower()) {
    qCWarning(lcUserCentre) << "settings: no guide to show";
    return;
  }
  guideShower()();
}

void SettingViewController::gradePressed() {
  FLClient::giveAMark();
}

void SettingViewController::cleanCachePressed() {
  QPointer<SettingViewController> self(this);
  // The confirmation alert is skipped if the controller is gone when the disk clear finishes.
  ImageLoader::shared().clearDisk([self] {
    if (!self) return;
    FLAlertView::showAlertTitle(QString(), kCacheClearedText, {FLAlertView::kOk});
  });
}
