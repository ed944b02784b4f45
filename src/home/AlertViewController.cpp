/*
 * Builds the shake-rules pop-up. viewDidLoad styles the controller's view as a half-transparent,
 * rounded, clipped panel sized from the screen width, then AlertText adds a centred title and a
 * wrapping rules label under it. The rules label is as tall as its text, so the panel's fixed
 * 220-point height and its clipping decide how much of the text shows.
 */
#include "home/AlertViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kX = 10;
constexpr double kY = 60;
constexpr double kWidthInset = 40;
constexpr double kHeight = 220;
constexpr double kRadius = 10;
constexpr double kTitleSide = 20;
constexpr double kTitleHeight = 30;
constexpr double kRulesLeft = 5;
constexpr double kRulesGap = 5;
constexpr double kTitleFont = 15;
constexpr double kRulesFont = 13;
constexpr double kPanelAlpha = 0.5;
}  // namespace st
}  // namespace

const QString AlertViewController::kTitle = QStringLiteral("摇奖规则详细说明");
const QString AlertViewController::kRules = QStringLiteral(
    "1、蕨光灯软件的注册用户每日可获得免费的20次摇奖机会；使用社交分享可以获得额外的10次摇奖机会。"
    "\n"
    "2、使用摇一摇功能参与商家的摇奖，每个用户每日可参与商家的3次摇奖，摇奖可能获得由商家提供的奖品"
    "或"
    "摇币（非一定中奖；\n"
    "3、摇币可用于兑换商家提供的商品；\n"
    "4、用户中奖后申请的兑奖由商家或蕨光灯公司负责承兑；\n"
    "5、若商家与用户之间发生承兑纠纷由蕨光灯科技负责协调。");

void AlertViewController::viewDidLoad() {
  View* panel = view();
  panel->setBackgroundColor(QColor::fromRgbF(1, 1, 1, st::kPanelAlpha));
  // The panel starts 10 points from the left and is 40 narrower than the screen, so a 375-point
  // screen gives a 335-point panel that ends 30 points before the right edge.
  panel->setFrame(QRectF(st::kX, st::kY, Screen::width() - st::kWidthInset, st::kHeight));
  panel->setClipsToBounds(true);
  panel->setCornerRadius(st::kRadius);
  // This must come after setFrame, because AlertText sizes both labels from the panel's bounds
  // width.
  AlertText();
}

void AlertViewController::AlertText() {
  View* panel = view();
  const double w = panel->bounds().width();
  // The title keeps 20 points clear on each side, so a 335-point panel gives a 295-point title.
  m_title = new Label(QRectF(st::kTitleSide, 0, w - 2 * st::kTitleSide, st::kTitleHeight));
  m_title->setBackgroundColor(Qt::transparent);
  m_title->setTextAlignment(Qt::AlignCenter);
  m_title->setFont(Fonts::system(st::kTitleFont));
  m_title->setText(kTitle);
  panel->addSubview(m_title);

  // The rules start 5 points under the 30-point title, at y = 35.
  const double top = st::kTitleHeight + st::kRulesGap;
  const double rulesW = w - st::kRulesLeft;
  m_rules = new Label(QRectF(st::kRulesLeft, top, rulesW, 0));
  m_rules->setBackgroundColor(Qt::transparent);
  m_rules->setFont(Fonts::system(st::kRulesFont));
  // Zero lines lets the label wrap onto as many lines as the text needs.
  m_rules->setNumberOfLines(0);
  m_rules->setText(kRules);
  // The label is as tall as its text; the panel clips what passes its edge.
  const QSizeF fit = m_rules->sizeThatFits(QSizeF(rulesW, 10000));
  m_rules->setFrame(QRectF(st::kRulesLeft, top, rulesW, fit.height()));
  panel->addSubview(m_rules);
}
