#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class HomeADCollectionViewCell;
class HomeADPager;
class ViewController;

// The red envelopes on the home list's cards: opening one (signed-in users
// only) and remembering the ads whose envelope this screen has opened, so
// that their cards stop offering it.
class HomeRedEnvelopes : public QObject {
  Q_OBJECT
 public:
  HomeRedEnvelopes(ViewController* screen, HomeADPager* pager);

  // Opens the red envelope of the tapped card.
  void touchHongBao(HomeADCollectionViewCell* cell);
  const QStringList& openedADList() const { return m_opened; }
  // Another account (or a guest) has opened none of them.
  void forgetOpened() { m_opened.clear(); }

 private:
  QPointer<ViewController> m_screen;
  HomeADPager* m_pager;
  QStringList m_opened;
};
