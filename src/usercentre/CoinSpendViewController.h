#pragma once

#include <QStringList>

#include "core/ui/BaseViewController.h"
#include "core/ui/ToolBars.h"

class Button;
class Label;

// A screen that spends the user's coins on one of a few face values (phone
// credit, lottery bets): the values in a switch bar on a white card, and the
// coins needed at the server's coins-per-unit rate. The screen's action stays
// disabled until a usable rate has arrived.
class CoinSpendViewController : public BaseViewController, public KKSwitchBarViewDelegate {
  Q_OBJECT
 public:
  void updateNeedPointsLabel();
  void switchBarSelectedIndex(int index, KKSwitchBarView* switchBar) override;

  QString userPoints() const { return m_userPoints; }
  QString needPoints() const { return m_needPoints; }
  int selectedIndex() const { return m_selectedIndex; }
  Label* needPointsLabel() const { return m_needPointsLabel; }
  KKSwitchBarView* switchBarView() const { return m_switchBar; }

 protected:
  CoinSpendViewController();

  // Reads the user's coins and starts over with `values` (the first chosen).
  void resetChoice(const QStringList& values);
  // Takes the server's rate: a usable one is kept and enables `action`;
  // otherwise `what` and the message go to the log.
  void takeRate(const QString& rate, const QString& msg, bool ok, Button* action, const char* what);
  const QString& rate() const { return m_rate; }
  qint64 selectedValue() const;

  // Adds the white card, `height` tall, to the screen.
  View* addCard(double height);
  // Adds the switch bar of the values, each titled with `suffix`, at `y`.
  void addSwitchBar(View* card, double y, double height, const QString& suffix,
                    const QSizeF& buttonSize);

  Label* m_needPointsLabel = nullptr;

 private:
  QString m_userPoints;
  QString m_needPoints = QStringLiteral("0");
  QString m_rate;
  int m_selectedIndex = 0;
  QStringList m_moneyList;
  View* m_switchBarBackground = nullptr;
  KKSwitchBarView* m_switchBar = nullptr;
};
