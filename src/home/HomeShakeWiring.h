#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class HomeADPager;
class ShakeHost;
class ViewController;

// The home list's side of a shake: listens for the shake while the list is
// in sight, checks that one may shake now (menu closed, cards loaded, a user
// signed in) and hands the card in view to its shake host. Remembers the
// ads shaken on this screen (their cards stop showing the shake tip).
class HomeShakeWiring : public QObject {
  Q_OBJECT
 public:
  static const QString kLoginNeededText;  // "使用该功能需要登陆用户,请点击确定注册账号或进入登陆!"

  // `screen` hosts the shake and its games; `pager` has the cards.
  HomeShakeWiring(ViewController* screen, HomeADPager* pager);
  ~HomeShakeWiring() override;

  // The shake notifications are heard while the list is in sight.
  void startListening();
  void stopListening();

  // The shake notification (or "shakeAgainAward") while the screen is in
  // sight: with the side menu closed, cards loaded and a user signed in, the
  // card in view is shaken (a guest is asked to sign in or register).
  void shakeEventHome();

  ShakeHost* shakeHost() const { return m_shakeHost; }
  const QStringList& shakedADList() const { return m_shakedADList; }
  int shakeEventCount() const { return m_shakeEvents; }

 private:
  QPointer<ViewController> m_screen;
  HomeADPager* m_pager;
  ShakeHost* m_shakeHost;
  QStringList m_shakedADList;
  int m_shakeEvents = 0;
};
