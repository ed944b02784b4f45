#pragma once

#include <QPointer>

#include "platform/ui/View.h"

class Button;
class ImageView;
class Label;
class UserLoginHeadView;

// What the signed-in header hands to the menu (every call optional).
class UserLoginHeadViewDelegate {
 public:
  virtual ~UserLoginHeadViewDelegate() = default;
  virtual void headTouched(UserLoginHeadView*) {}
  virtual void showPoints(UserLoginHeadView*) {}
  virtual void showPrizePool(UserLoginHeadView*) {}
  virtual void changeLeftContent(UserLoginHeadView*) {}
};

// The signed-in header: avatar, nickname, coin and prize counts, the
// new-prize badge and the button that switches between the two menus.
class UserLoginHeadView : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 150;
  UserLoginHeadView();
  ~UserLoginHeadView() override;

  UserLoginHeadViewDelegate* delegate = nullptr;

  // Fills the header from the signed-in user's record.
  void updateUserInfo();
  // The new-prize badge from the client's prize-pool counter.
  void updateNewPrizeCount();
  // The switch button shows where it leads: 0 "我的", anything else "菜单".
  void setMenuType(int type);

  void headTouched();
  void pointsTouched();
  void prizePoolTouched();
  void leftContentChangeTouched();

  ImageView* headIcon() const { return m_headIcon; }
  Label* nickNameLabel() const { return m_nickName; }
  Label* pointCountLabel() const { return m_pointCount; }
  Label* prizeCountLabel() const { return m_prizeCount; }
  View* prizeNewCountView() const { return m_prizeNewCountView; }
  Label* prizeNewCountLabel() const { return m_prizeNewCount; }
  ImageView* logImageView() const { return m_logImage; }
  Label* logLabel() const { return m_logLabel; }
  Button* headButton() const { return m_headButton; }
  Button* pointsButton() const { return m_pointsButton; }
  Button* prizePoolButton() const { return m_prizePoolButton; }
  Button* switchButton() const { return m_switchButton; }

 private:
  ImageView* m_headIcon;
  Label* m_nickName;
  Label* m_pointCount;
  Label* m_prizeCount;
  View* m_prizeNewCountView;
  Label* m_prizeNewCount;
  ImageView* m_logImage;
  Label* m_logLabel;
  Button* m_headButton;
  Button* m_pointsButton;
  Button* m_prizePoolButton;
  Button* m_switchButton;
};
