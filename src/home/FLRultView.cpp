/*
 * Builds the rules panel: a stretchable background, a bold centred title and a rules text view,
 * all placed by layoutSubviews from the current bounds. show(kind) picks the title and text for
 * kind 0 or 1. It scales the frame by factors that depend on the kind and on whether the screen is
 * taller than 568 points, then centres the panel on the screen and lays it out again.
 */
#include "home/FLRultView.h"

#include <cmath>

#include "home/RulesTextView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kBaseWidth = 280;
constexpr double kBaseHeight = 300;
constexpr double kTallScreen = 568;
constexpr double kTitleTop = 14;
constexpr double kTitleHeight = 30;
constexpr double kTextInset = 16;
constexpr double kTitleFont = 17;
constexpr double kTallFont = 14;
constexpr double kSmallFont = 12;
constexpr double kLineSpacing = 3;
constexpr double kParagraphSpacing = 6;
}  // namespace st
}  // namespace

const QString FLRultView::kRoomTitle = QStringLiteral("博奖规则详细说明");
const QString FLRultView::kShakeTitle = QStringLiteral("摇奖规则详细说明");

QString FLRultView::roomRules() {
  // Five numbered rules joined by newlines, one paragraph each.
  return QStringList{
      QStringLiteral("1、博奖需消耗一定的摇币，一旦参与，无论中奖与否皆不返还。"),
      QStringLiteral("2、每个博奖房间每人可参与3次，每次消耗固定的摇币，以掷骰子的方式，保留掷出的"
                     "最高点数。"),
      QStringLiteral("3、房间人满或房间时限到则开奖，摇出最高点数者获得该房间奖品（如有最高点数相同"
                     "者则随机抽取其中一位中奖）"),
      QStringLiteral("4、本活动解释权归蕨光灯公司所有。"),
      QStringLiteral("5、本活动提供奖品皆与苹果公司无关。")}
      .join(QLatin1Char('\n'));
}

QString FLRultView::shakeRules() {
  return QStringList{
      QStringLiteral("1、蕨光灯软件的注册用户每日可获得免费的20次摇奖机会；使用社交分享可以获得额外"
                     "的10次摇奖机会。"),
      QStringLiteral("2、使用摇一摇功能参与商家（与苹果公司无关，以下商家和奖品皆与苹果公司无关）的"
                     "摇奖，每个用户每日可参与商家的3次摇奖，摇奖可能获得由商家提供的奖品或摇币（非"
                     "一定中奖）；"),
      QStringLiteral("3、摇币可用于兑换商家提供的商品；"),
      QStringLiteral("4、用户中奖后申请的兑奖由商家或蕨光灯公司负责承兑,与苹果公司无关；"),
      QStringLiteral("5、若商家与用户之间发生承兑纠纷由蕨光灯科技负责协调。")}
      .join(QLatin1Char('\n'));
}

QRectF FLRultView::baseFrame() {
  return QRectF(0, 0, st::kBaseWidth, st::kBaseHeight);
}

FLRultView::FLRultView() : View(baseFrame()) {
  // Stretched between caps of half the picture's size (whole points); the
  // picture's odd size leaves the middle point that stretches.
  const Image background = Image::named("bj_ruleBG");
  // Each cap is half a side rounded down, so an odd side of 21 gives caps of 10 and leaves one
  // stretchable middle point.
  const double capX = std::floor(background.size().width() / 2);
  const double capY = std::floor(background.size().height() / 2);
  m_back =
      new ImageView(background.resizableImageWithCapInsets(EdgeInsets{capY, capX, capY, capX}));
  m_back->setContentMode(ImageView::ScaleToFill);
  addSubview(m_back);
  m_title = new Label;
  m_title->setFont(Fonts::boldSystem(st::kTitleFont));
  m_title->setTextAlignment(Qt::AlignCenter);
  addSubview(m_title);
  m_text = new RulesTextView;
  m_text->setSpacing(st::kLineSpacing, st::kParagraphSpacing);
  addSubview(m_text);
  // Lays out once at the base frame, so the panel has a layout even before show().
  layoutSubviews();
}

void FLRultView::layoutSubviews() {
  const QRectF b = bounds();
  m_back->setFrame(b);
  m_title->setFrame(QRectF(0, st::kTitleTop, b.width(), st::kTitleHeight));
  // The text starts half an inset below the title, at 14 + 30 + 8 = 52 points, with a 16-point
  // inset on the left, right and bottom.
  const double top = st::kTitleTop + st::kTitleHeight + st::kTextInset / 2;
  m_text->setFrame(QRectF(st::kTextInset, top, b.width() - 2 * st::kTextInset,
                          b.height() - top - st::kTextInset));
}

void FLRultView::show(int kind) {
  // Screens taller than 568 points get a wider panel and the 14-point font; other screens get the
  // 12-point font.
  const bool tall = Screen::height() > st::kTallScreen;
  QRectF f = frame();
  QString text;
  if (kind == 0 || kind == 1) {
    const double wf = tall ? 1.2 : 1.0;
    // Kind 0 multiplies the height by 1.2, and kind 1 by 1.3 on a tall screen or 1.4 otherwise;
    // the width grows by 1.2 only on tall screens. For example, kind 1 on a tall screen turns 280
    // x 300 into 336 x 390.
    const double hf = kind == 0 ? 1.2 : (tall ? 1.3 : 1.4);
    f.setSize(QSizeF(f.width() * wf, f.height() * hf));
    m_title->setText(kind == 0 ? kRoomTitle : kShakeTitle);
    text = kind == 0 ? roomRules() : shakeRules();
  }
  m_text->setFont(Fonts::system(tall ? st::kTallFont : st::kSmallFont));
  m_text->setText(text);
  setFrame(f);
  // Centring after setFrame keeps the new size around the middle of the screen.
  setCenter(QPointF(Screen::width() / 2, Screen::height() / 2));
  layoutSubviews();
}
