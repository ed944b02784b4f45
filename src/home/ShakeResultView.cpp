/*
 * Builds and runs the full-screen result panel: the constructor lays out a white panel centred
 * above a hidden share bar, and wires every button to send() one event key. fadeIn() keeps the
 * model weakly along with the block, fills the texts and the button set from
 * ShakeOutcome::classify, then pops the panel in. Its completion runs panelDidPopIn(), which
 * slides the share bar up, starts the effect, particles and sound in setAnimate() and installs the
 * tap-outside recognizer. Every user choice leaves through send(), which calls the stored block.
 */
#include "home/ShakeResultView.h"

#include <QPainter>
#include <QRandomGenerator>

#include "api/ShakeAdvModel.h"
#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLSimpleAudio.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/EffectCrying.h"
#include "home/EffectPackage.h"
#include "home/HomeLog.h"
#include "home/ShakeShareService.h"
#include "home/UIParticleView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kSide = 30;
constexpr double kPanelHeight = 390;
constexpr double kShareGap = 8;
constexpr double kShareHeight = 56;
constexpr double kShareButton = 40;
constexpr double kHeadlineWidth = 200;
constexpr double kHeadlineHeight = 56;
constexpr double kHeadlineTop = 12;
constexpr double kEffectTop = 72;
constexpr double kEffectHeight = 140;
constexpr double kEffectDrop = 30;
constexpr double kTextInset = 15;
constexpr double kPrizeNameTop = 214;
constexpr double kPrizeNameHeight = 44;
constexpr double kPrizeCountTop = 258;
constexpr double kPrizeCountHeight = 26;
constexpr double kSponsorTop = 286;
constexpr double kSponsorHeight = 22;
constexpr double kTipTop = 308;
constexpr double kTipHeight = 20;
constexpr double kButtonTop = 336;
constexpr double kButtonHeight = 40;
constexpr double kLoneButtonWidth = 140;
constexpr double kPairInset = 20;
constexpr double kPairGap = 15;
constexpr double kButtonRadius = 6;
constexpr double kPanelRadius = 8;
constexpr double kStartScale = 0.2;
constexpr double kPopFromScale = 0.1;
constexpr int kKeyframes = 60;
constexpr double kHeartScale = 2;

QColor panelTextColor() {
  return UIColorHexBinary::colorWithHexBinary("333333");
}
QColor nextButtonColor() {
  return UIColorHexBinary::colorWithHexBinary("f39c12");
}
QColor againButtonColor() {
  return UIColorHexBinary::colorWithHexBinary("df4038");
}
QColor sponsorTextColor() {
  return QColor::fromRgbF(0, 0, 0, 0.7f);
}
QColor sponsorNameColor() {
  return QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1);
}
}  // namespace st

// "由 <shop> 提供": the shop's name in a larger grey face between two runs of
// small dark text, centred.
class SponsorLine : public View {
 public:
  explicit SponsorLine(const QRectF& frame) : View(frame) { setUserInteractionEnabled(false); }
  void setShopName(const QString& name) {
    m_shop = name;
    update();
  }
  QString text() const { return QStringLiteral("由 ") + m_shop + QStringLiteral(" 提供"); }

 protected:
  void draw(QPainter& painter, const QRectF& rect) override {
    View::draw(painter, rect);
    const QFont small = Fonts::system(13);
    const QFont large = Fonts::system(15);
    const QString before = QStringLiteral("由 ");
    const QString after = QStringLiteral(" 提供");
    const double w1 = QFontMetricsF(small).horizontalAdvance(before);
    const double w2 = QFontMetricsF(large).horizontalAdvance(m_shop);
    const double w3 = QFontMetricsF(small).horizontalAdvance(after);
    // The three runs are measured in their own fonts and centred together. Example: widths 20, 60
    // and 30 in a 285-wide line start at x = (285 - 110) / 2 = 87.5.
    double x = (bounds().width() - (w1 + w2 + w3)) / 2;
    // The baseline sits half the large font's ascent below the middle, raised 2 points, so both
    // sizes share one baseline.
    const double baseline = bounds().height() / 2 + QFontMetricsF(large).ascent() / 2 - 2;
    painter.setFont(small);
    painter.setPen(st::sponsorTextColor());
    painter.drawText(QPointF(x, baseline), before);
    x += w1;
    painter.setFont(large);
    painter.setPen(st::sponsorNameColor());
    painter.drawText(QPointF(x, baseline), m_shop);
    x += w2;
    painter.setFont(small);
    painter.setPen(st::sponsorTextColor());
    painter.drawText(QPointF(x, baseline), after);
  }

 private:
  QString m_shop;
};

// Shared look of the panel buttons: a white 16-point title on a rounded, clipped coloured fill.
Button* makeButton(const QRectF& frame, const QString& title, const QColor& color) {
  auto* button = new Button(frame);
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setFont(Fonts::system(16));
  button->setBackgroundColor(color);
  button->setCornerRadius(st::kButtonRadius);
  button->setMasksToBounds(true);
  return button;
}

// A centred panel label; `lines` caps wrapping, so the prize name may take two lines and the
// others one.
Label* makeLabel(const QRectF& frame, double size, int lines) {
  auto* label = new Label(frame);
  label->setFont(Fonts::system(size));
  label->setTextColor(st::panelTextColor());
  label->setTextAlignment(Qt::AlignCenter);
  label->setNumberOfLines(lines);
  return label;
}

}  // namespace

const QString ShakeResultView::kShakeAgian = QStringLiteral("kShakeAgian");
const QString ShakeResultView::kNextAdv = QStringLiteral("kNextAdv");
const QString ShakeResultView::kShareMore = QStringLiteral("kShareMore");
const QString ShakeResultView::kCloseAward = QStringLiteral("kCloseAward");
const QString ShakeResultView::kSinaWeibo = QStringLiteral("sinaWeibo");
const QString ShakeResultView::kWeiChatTimeLine = QStringLiteral("weiChatTimeLine");
const QString ShakeResultView::kQzone = QStringLiteral("Qzone");
const QString ShakeResultView::kNoQQTitle = QStringLiteral("温馨提示");
const QString ShakeResultView::kNoQQText = QStringLiteral("您的设备没有安装QQ或QQ空间");

// A function-local static, so tests can assign a fixed source before panels classify; by default
// each call draws from the global generator.
std::function<unsigned()>& ShakeResultView::randomSource() {
  static std::function<unsigned()> source = [] { return QRandomGenerator::global()->generate(); };
  return source;
}

ShakeResultView* ShakeResultView::shakeResultView() {
  return new ShakeResultView;
}

// Covers the whole screen; a tap on it outside the panel is what the tap recognizer turns into
// kCloseAward.
ShakeResultView::ShakeResultView() : View(Screen::bounds()) {
  const double w = bounds().width();
  const double panelW = w - 2 * st::kSide;
  // The panel, the gap and the share bar are centred as one block: on a 667-high screen, top =
  // (667 - 454) / 2 = 106.5.
  const double top =
      (bounds().height() - (st::kPanelHeight + st::kShareGap + st::kShareHeight)) / 2;

  m_headBack = new View(QRectF(st::kSide, top, panelW, st::kPanelHeight));
  m_headBack->setBackgroundColor(Qt::white);
  m_headBack->setCornerRadius(st::kPanelRadius);
  m_headBack->setMasksToBounds(true);
  addSubview(m_headBack);

  m_titleImage = new ImageView(QRectF((panelW - st::kHeadlineWidth) / 2, st::kHeadlineTop,
                                      st::kHeadlineWidth, st::kHeadlineHeight));
  m_titleImage->setContentMode(ImageView::ScaleAspectFit);
  m_headBack->addSubview(m_titleImage);
  m_animateView = new View(QRectF(0, st::kEffectTop, panelW, st::kEffectHeight));
  m_animateView->setUserInteractionEnabled(false);
  m_headBack->addSubview(m_animateView);
  // The particle view spans the whole view, not just the panel. It is added after the share bar so
  // it draws above everything.
  m_particleView = new UIParticleView(bounds());

  const double textW = panelW - 2 * st::kTextInset;
  m_prizeName =
      makeLabel(QRectF(st::kTextInset, st::kPrizeNameTop, textW, st::kPrizeNameHeight), 16, 2);
  m_prizeCount =
      makeLabel(QRectF(st::kTextInset, st::kPrizeCountTop, textW, st::kPrizeCountHeight), 18, 1);
  m_provideBy = new SponsorLine(QRectF(st::kTextInset, st::kSponsorTop, textW, st::kSponsorHeight));
  m_tipText = makeLabel(QRectF(st::kTextInset, st::kTipTop, textW, st::kTipHeight), 12, 1);
  m_tipText->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  for (View* v : {static_cast<View*>(m_prizeName), static_cast<View*>(m_prizeCount), m_provideBy,
                  static_cast<View*>(m_tipText)})
    m_headBack->addSubview(v);

  m_nextAdv = makeButton(QRectF((panelW - st::kLoneButtonWidth) / 2, st::kButtonTop,
                                st::kLoneButtonWidth, st::kButtonHeight),
                         QStringLiteral("下一个"), st::nextButtonColor());
  // The two buttons split the panel width after the insets and the gap. On a 375-wide screen
  // panelW is 315, so pairW = (315 - 40 - 15) / 2 = 130 and the shake-again button starts at x =
  // 165.
  const double pairW = (panelW - 2 * st::kPairInset - st::kPairGap) / 2;
  m_nextAdvSort = makeButton(QRectF(st::kPairInset, st::kButtonTop, pairW, st::kButtonHeight),
                             QStringLiteral("下一个"), st::nextButtonColor());
  m_continueShake = makeButton(
      QRectF(st::kPairInset + pairW + st::kPairGap, st::kButtonTop, pairW, st::kButtonHeight),
      QStringLiteral("再摇一次"), st::againButtonColor());
  // All three start hidden; setTagImage decides whether the lone button or the pair shows.
  for (Button* b : {m_nextAdv, m_nextAdvSort, m_continueShake}) {
    b->setHidden(true);
    m_headBack->addSubview(b);
  }
  m_nextAdv->addAction([this](Button*) { changeAdv(); });
  m_nextAdvSort->addAction([this](Button*) { changeAdv(); });
  m_continueShake->addAction([this](Button*) { shakeAgian(); });

  m_shareFrame =
      QRectF(st::kSide, top + st::kPanelHeight + st::kShareGap, panelW, st::kShareHeight);
  m_shareView = new View(m_shareFrame);
  m_shareView->setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.8f));
  m_shareView->setCornerRadius(st::kPanelRadius);
  m_shareView->setHidden(true);
  addSubview(m_shareView);
  addSubview(m_particleView);
  // Order matters: the buttons are read back by index into m_sinaShare, m_weixinShare,
  // m_qZoneShare and m_moreShare below.
  const QList<QPair<QString, QString>> targets{{kSinaWeibo, "share_sina"},
                                               {kWeiChatTimeLine, "share_weixin"},
                                               {kQzone, "share_qzone"},
                                               {kShareMore, "share_more"}};
  // Each target gets an equal slot with its button centred in it: for a 315-wide bar a slot is
  // 78.75, so the first button sits at x = 19.375.
  const double slot = panelW / targets.size();
  QList<Button*> shareButtons;
  for (int i = 0; i < targets.size(); ++i) {
    auto* b = new Button(QRectF(slot * i + (slot - st::kShareButton) / 2,
                                (st::kShareHeight - st::kShareButton) / 2, st::kShareButton,
                                st::kShareButton));
    b->setImage(Image::named(targets.at(i).second));
    const QString key = targets.at(i).first;
    // The more button sends kShareMore directly; the platform buttons go through
    // shareButtonPressed, which checks for QQ before a QZone share.
    if (key == kShareMore)
      b->addAction([this](Button*) { moreShare(); });
    else
      b->addAction([this, key](Button*) { shareButtonPressed(key); });
    m_shareView->addSubview(b);
    shareButtons << b;
  }
  m_sinaShare = shareButtons.at(0);
  m_weixinShare = shareButtons.at(1);
  m_qZoneShare = shareButtons.at(2);
  m_moreShare = shareButtons.at(3);

  // Starts shrunk, so the panel looks small until fadeIn resets the transform and its pop
  // animation scales it up.
  m_headBack->setTransform(QTransform::fromScale(st::kStartScale, st::kStartScale));
}

QString ShakeResultView::provideByText() const {
  // The sponsor line is always built as a SponsorLine in the constructor, so this cast holds.
  return static_cast<SponsorLine*>(m_provideBy)->text();
}

void ShakeResultView::fadeIn(const std::shared_ptr<const ShakeAdvModel>& model, Block block) {
  m_model = model;
  m_resultBlock = std::move(block);
  // Reset before classifying, since setTagImage sets it only for a coin win.
  m_showCoinAnime = false;
  setTagImage();
  // The layer transform is cleared so that the keyframe scale alone sets the size: 0.1 to 1,
  // sampled 60 times along an elastic ease-out.
  m_headBack->setTransform(QTransform());
  LayerAnimation pop = LayerAnimation::keyframes(
      LayerProperty::Scale,
      Timing::sample(Timing::elasticEaseOut, st::kPopFromScale, 1.0, st::kKeyframes),
      kPopInSeconds);
  // The completion may fire after the view is gone; the guard skips panelDidPopIn then.
  QPointer<ShakeResultView> self(this);
  pop.completion = [self](bool) {
    if (self) self->panelDidPopIn();
  };
  m_headBack->addAnimation(pop, QStringLiteral("popIn"));
}

void ShakeResultView::setTagImage() {
  // If the model is already released, nothing is filled and the panel keeps its previous texts.
  const auto model = m_model.lock();
  if (!model) return;
  m_outcome = ShakeOutcome::classify(*model, randomSource()());
  const ShakeOutcome& o = m_outcome;
  // An empty headline name, as in the refused outcome, clears the picture.
  m_titleImage->setImage(o.headlineImage.isEmpty() ? Image() : Image::named(o.headlineImage));
  m_prizeName->setText(o.prizeName);
  m_prizeCount->setText(o.prizeCount);
  // Colour and visibility are reset each time so that a previous coin result's look does not carry
  // over.
  m_prizeCount->setTextColor(st::panelTextColor());
  m_prizeCount->setHidden(false);
  static_cast<SponsorLine*>(m_provideBy)->setShopName(model->shopname());
  m_tipText->setText(model->tips());
  // Button sets: refused shows only the lone next-ad button. Lost shows the pair and returns,
  // leaving the lone button as the constructor hid it. Coins and goods show the pair only while
  // shakes remain.
  switch (o.kind) {
    case ShakeOutcome::Kind::Refused:
      m_nextAdv->setHidden(false);
      m_nextAdvSort->setHidden(true);
      m_continueShake->setHidden(true);
      return;
    case ShakeOutcome::Kind::Lost:
      m_nextAdvSort->setHidden(false);
      m_continueShake->setHidden(false);
      return;
    case ShakeOutcome::Kind::Goods: {
      FLClient& client = FLClient::currentClient();
      // Each goods result shown raises the client's prize-pool tip count by one.
      client.setPrizePoolTipCount(client.prizePoolTipCount() + 1);
      break;
    }
    case ShakeOutcome::Kind::Coins:
      m_prizeCount->setTextColor(UIColorHexBinary::colorWithHexBinary(ShakeOutcome::kCoinColor));
      // The coin count stays hidden here and appears with its zoom in setAnimate, after the
      // pop-in.
      m_prizeCount->setHidden(true);
      m_showCoinAnime = true;
      NotificationCenter::defaultCenter().post(kFLNotificationForUserInfoChanged);
      break;
  }
  m_nextAdvSort->setHidden(!o.showAgainPair);
  m_continueShake->setHidden(!o.showAgainPair);
  m_nextAdv->setHidden(o.showAgainPair);
}

void ShakeResultView::panelDidPopIn() {
  QRectF start = m_shareFrame;
  // The bar starts 62 points below its rest frame and is animated back up over 0.7 s.
  start.translate(0, kShareSlide);
  m_shareView->setFrame(start);
  m_shareView->setHidden(false);
  QPointer<View> share(m_shareView);
  const QRectF rest = m_shareFrame;
  View::animate(kShareSlideSeconds, [share, rest] {
    if (share) share->setFrame(rest);
  });
  setAnimate();
  // Any earlier recognizer is removed and deleted, so repeated calls leave only one.
  if (m_tap) removeGestureRecognizer(m_tap);
  delete m_tap;
  QPointer<ShakeResultView> self(this);
  m_tap = new TapGestureRecognizer([self](GestureRecognizer* r) {
    if (!self) return;
    // Only taps outside the panel's frame close it; both the frame and the location are in this
    // view's coordinates.
    if (!self->m_headBack->frame().contains(r->locationInView(self))) self->send(kCloseAward);
  });
  addGestureRecognizer(m_tap);
}

void ShakeResultView::setAnimate() {
  m_effectStarted = true;
  if (m_showCoinAnime) {
    m_prizeCount->setHidden(false);
    // The count appears at three times its size and shrinks back to normal in 0.2 s.
    m_prizeCount->setTransform(QTransform::fromScale(kCoinZoomScale, kCoinZoomScale));
    QPointer<Label> count(m_prizeCount);
    View::animate(kCoinZoomSeconds, [count] {
      if (count) count->setTransform(QTransform());
    });
  }
  // Package and crying effects are built directly; other types come from ShakeEffect::make, which
  // may return none, and then the placing below is skipped.
  const int type = m_outcome.animeType;
  if (type == ShakeOutcome::kPackage)
    m_effect = new EffectPackage;
  else if (type == ShakeOutcome::kCrying)
    m_effect = new EffectCrying;
  else
    m_effect = ShakeEffect::make(type);
  if (m_effect) {
    const QPointF centre = m_animateView->bounds().center();
    // Package and crying sit 30 points below the centre of the effect area; the heart-broken
    // effect is drawn at twice its size.
    const bool lower = type == ShakeOutcome::kPackage || type == ShakeOutcome::kCrying;
    m_animateView->addSubview(m_effect);
    m_effect->placeAnchorAt(centre + QPointF(0, lower ? st::kEffectDrop : 0));
    if (type == ShakeOutcome::kHeartBroken)
      m_effect->setTransform(QTransform::fromScale(st::kHeartScale, st::kHeartScale));
    m_effect->startAnime();
  }
  // The coin shower starts only for a coin win, and only if its particle file loads. Its emitter
  // sits at the effect area's centre, converted into this view's coordinates, which the full-view
  // particle layer uses.
  if (type == ShakeOutcome::kGold && m_particleView->initWithFile(QStringLiteral("coinparticle"))) {
    m_particleView->setEmitterPosition(
        m_animateView->convertPoint(m_animateView->bounds().center(), this));
    m_particleView->startWithBirthRate(kCoinBurstRate, kCoinBurstSeconds);
  }
  FLSimpleAudio& audio = FLSimpleAudio::defaultAudio();
  // Goods and coins play the win sound; refused and lost play the lose sound.
  if (type == ShakeOutcome::kPackage || type == ShakeOutcome::kGold)
    audio.playWinPrizeEffect();
  else
    audio.playLoseEffect();
}

void ShakeResultView::send(const QString& event) {
  // The block may free this view (the host removes it): keep a copy.
  const Block block = m_resultBlock;
  if (block) block(event);
}

void ShakeResultView::changeAdv() {
  send(kNextAdv);
}

void ShakeResultView::shakeAgian() {
  send(kShakeAgian);
}

void ShakeResultView::moreShare() {
  send(kShareMore);
}

void ShakeResultView::shareButtonPressed(const QString& platformKey) {
  // A QZone share needs QQ or QZone installed. With neither, an alert shows and no event leaves,
  // so the panel stays up.
  if (platformKey == kQzone) {
    const ShakeShareService& share = ShakeShareService::shared();
    const bool qq = share.qqInstalled();
    const bool qzone = share.qzoneInstalled();
    if (!qq && !qzone) {
      FLAlertView::showAlertTitle(kNoQQTitle, kNoQQText, {QStringLiteral("确定")});
      return;
    }
  }
  send(platformKey);
}
