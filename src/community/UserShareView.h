#pragma once

#include <QString>
#include <functional>

#include "platform/ui/View.h"
#include "sharing/SharePlatformKey.h"

class Button;
class Label;
class TapGestureRecognizer;

// The share-target picker: a sheet over the whole screen whose panel slides
// up (0.35 s) over a black backdrop at alpha 0.5, offering six targets. The
// block gets the chosen key, or a null text for the close button and for a
// tap outside the panel; taps count only from the end of the show animation.
// The block runs at most once per showing, however often buttons are pressed
// while the sheet slides away. QZone needs the QQ or the QZone app; without
// either an alert says so and the sheet stays.
//
// The window it is added to owns it; it removes itself after hiding.
class UserShareView : public View {
  Q_OBJECT
 public:
  using CallBack = std::function<void(const QString& key)>;

  static constexpr double kAnimation = 0.35;
  static constexpr double kBackdropAlpha = 0.5;
  static inline const QString kNoQQText = QStringLiteral("您的设备没有安装QQ或QQ空间");

  // Builds the sheet, sets the block and shows it on the front window.
  static UserShareView* ShowUserShare(CallBack block);
  // Builds the sheet and sets the block; the caller adds it to a window.
  static UserShareView* getUserShareView(CallBack block);

  // Shows the hint line above the buttons.
  void ShowTheSendTip();

  // The button actions.
  void weiChatFriendCircle();
  void weiChatFriends();
  void yixin();
  void sinaWeibo();
  void QZone();
  void tencendWeibo();
  void closeButton();

  View* contentEffectView() const { return m_panel; }
  Label* sendLabel() const { return m_sendLabel; }
  bool gestureEffective() const { return m_gestureEffective; }
  double movedFrameHeight() const { return m_movedFrameHeight; }
  // The button that gives `key` (null text: the close button), or nullptr.
  Button* buttonFor(const QString& key) const;

 protected:
  bool event(QEvent* event) override;

 private:
  UserShareView();
  void addTarget(const QString& key, const QString& title, const QString& image, int index);
  void choose(const QString& key);
  void appear();

  View* m_panel;
  Label* m_sendLabel;
  Button* m_close = nullptr;
  QList<QPair<QString, Button*>> m_buttons;
  CallBack m_callBack;
  bool m_gestureEffective = false;
  bool m_chosen = false;
  bool m_appeared = false;
  double m_movedFrameHeight = 0;
  QRectF m_panelFrame;
};
