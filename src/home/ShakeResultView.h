#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "home/ShakeOutcome.h"
#include "platform/ui/View.h"

class Button;
class ImageView;
class Label;
class ShakeAdvModel;
class ShakeEffect;
class UIParticleView;
class TapGestureRecognizer;

// The panel that stages one shake's outcome after its game: the headline,
// what was won (or the server's message), the sponsor, the tip, the next-ad
// and shake-again buttons, a share bar, and an effect with its sound. Every
// choice of the user goes to the block as one event key (a ShakeResultEvent
// or a share platform's key); the host removes the panel then.
//
// Timeline of fadeIn(): the panel pops in (1 s, elastic); then the share bar
// slides up 62 points (0.7 s) while the effect and its sound start and the
// tap-outside recognizer goes on.
class ShakeResultView : public View {
  Q_OBJECT
 public:
  using Block = std::function<void(const QString& event)>;

  // ShakeResultEvent: texts equal to their names.
  static const QString kShakeAgian;
  static const QString kNextAdv;
  static const QString kShareMore;
  static const QString kCloseAward;
  // Share platform keys of the three share buttons.
  static const QString kSinaWeibo;        // "sinaWeibo"
  static const QString kWeiChatTimeLine;  // "weiChatTimeLine"
  static const QString kQzone;            // "Qzone"
  static const QString kNoQQTitle;        // "温馨提示"
  static const QString kNoQQText;         // "您的设备没有安装QQ或QQ空间"

  static constexpr double kPopInSeconds = 1.0;
  static constexpr double kShareSlide = 62;
  static constexpr double kShareSlideSeconds = 0.7;
  static constexpr double kCoinZoomSeconds = 0.2;
  static constexpr double kCoinZoomScale = 3;
  // The coin shower: the birth rate falls from 100 to 50 in 0.3 s.
  static constexpr int kCoinBurstRate = 100;
  static constexpr double kCoinBurstSeconds = 0.3;

  // Picks between the two goods headlines; tests fix it.
  static std::function<unsigned()>& randomSource();

  static ShakeResultView* shakeResultView();
  ShakeResultView();

  // Fills the panel from `model` (held weakly: the host owns it), keeps the
  // block and runs the timeline above. Called once per result.
  void fadeIn(const std::shared_ptr<const ShakeAdvModel>& model, Block block);

  // The button actions.
  void changeAdv();
  void shakeAgian();
  void moreShare();
  void shareButtonPressed(const QString& platformKey);

  const ShakeOutcome& outcome() const { return m_outcome; }
  bool isEffectStarted() const { return m_effectStarted; }
  View* headBack() const { return m_headBack; }
  ImageView* titleImage() const { return m_titleImage; }
  View* animateView() const { return m_animateView; }
  ShakeEffect* effectView() const { return m_effect; }
  // The coin shower of a coin win, over the whole view.
  UIParticleView* particleView() const { return m_particleView; }
  Label* getPrizeName() const { return m_prizeName; }
  Label* getPrizeCount() const { return m_prizeCount; }
  View* provideBy() const { return m_provideBy; }
  QString provideByText() const;
  Label* tipText() const { return m_tipText; }
  Button* nextAdv() const { return m_nextAdv; }
  Button* nextAdvSort() const { return m_nextAdvSort; }
  Button* continueShake() const { return m_continueShake; }
  View* shareView() const { return m_shareView; }
  Button* sinaShare() const { return m_sinaShare; }
  Button* weixinShare() const { return m_weixinShare; }
  Button* qZoneShare() const { return m_qZoneShare; }
  Button* moreShareButton() const { return m_moreShare; }

 private:
  void setTagImage();
  void panelDidPopIn();
  void setAnimate();
  void send(const QString& event);

  std::weak_ptr<const ShakeAdvModel> m_model;
  Block m_resultBlock;
  ShakeOutcome m_outcome;
  bool m_showCoinAnime = false;
  bool m_effectStarted = false;
  View* m_headBack;
  ImageView* m_titleImage;
  View* m_animateView;
  ShakeEffect* m_effect = nullptr;
  UIParticleView* m_particleView;
  Label* m_prizeName;
  Label* m_prizeCount;
  View* m_provideBy;
  Label* m_tipText;
  Button* m_nextAdv;
  Button* m_nextAdvSort;
  Button* m_continueShake;
  View* m_shareView;
  QRectF m_shareFrame;
  Button* m_sinaShare;
  Button* m_weixinShare;
  Button* m_qZoneShare;
  Button* m_moreShare;
  QPointer<TapGestureRecognizer> m_tap;
};
