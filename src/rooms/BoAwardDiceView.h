#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <functional>

#include "platform/ui/View.h"

class ImageView;
class QRandomGenerator;

// The dice throw, the size of the main screen: one die per face of the dice
// text ("3,5,1"), each flying for 2 s from the top through four random points
// to its place (three to a row, 50 points between rows), turning eight times
// and brightening from 0.6 to 1. The sound "shaking.wav" plays as they start;
// the block gets the sum of the faces once, when the first die has landed.
class BoAwardDiceView : public View {
  Q_OBJECT
 public:
  static constexpr double kDuration = 2.0;
  static constexpr char kPositionKey[] = "position";
  using Landed = std::function<void(qint64 points)>;

  BoAwardDiceView();

  void startBoAwardDiceAnimation(const QString& dice, Landed block);

  bool animateEnded() const { return m_animateEnded; }
  qint64 dicesNum() const { return m_dicesNum; }
  QList<ImageView*> dice() const { return m_dice; }

  // Where die k of a throw lands in a view of `size`.
  static QPointF target(const QSizeF& size, int k);
  // A face's points: its integer value; text that is no number counts 0.
  static int faceValue(const QString& face);
  // The random numbers of the flight paths (tests give a seeded one; null:
  // the system's generator). Not owned.
  static void setRandomGenerator(QRandomGenerator* generator);

 private:
  void animationDidStop();
  LayerAnimation positionAnimation(const QList<QPointF>& points) const;

  bool m_animateEnded = false;
  qint64 m_dicesNum = 0;
  Landed m_block;
  QList<ImageView*> m_dice;
  quint64 m_throw = 0;
};
