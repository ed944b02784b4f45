#pragma once

#include <QRandomGenerator>
#include <QStringList>

// Draws lottery tickets: six distinct numbers from 1 to 33 in ascending
// order, then one from 1 to 16, each as two digits ("03"). Every number is
// drawn uniformly from the system's random source; each call draws afresh.
class LotteryCreatOptions {
 public:
  // Draws from the system generator, or from `generator` (tests seed one; it
  // must outlive this object).
  explicit LotteryCreatOptions(QRandomGenerator* generator = nullptr);

  QStringList creatLotteryNums();

  // The ticket text "%@,%@,%@,%@,%@,%@:%@"; empty unless seven numbers.
  static QString ballText(const QStringList& nums);

  // Sets the generator that new objects draw from by default (tests); nullptr
  // restores the system one.
  static void setDefaultGenerator(QRandomGenerator* generator);

 private:
  QRandomGenerator* m_generator;
};
