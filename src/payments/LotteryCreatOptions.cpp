/*
 * Draws a ticket by taking six numbers out of a shrinking pool, sorting them, then adding one
 * number drawn separately; ballText joins a drawn ticket into its text.
 */
#include "payments/LotteryCreatOptions.h"

#include <algorithm>

namespace {
QRandomGenerator* g_default = nullptr;
}

LotteryCreatOptions::LotteryCreatOptions(QRandomGenerator* generator)
    : m_generator(generator   ? generator
                  : g_default ? g_default
                              : QRandomGenerator::system()) {}

void LotteryCreatOptions::setDefaultGenerator(QRandomGenerator* generator) {
  g_default = generator;
}

QStringList LotteryCreatOptions::creatLotteryNums() {
  QList<int> pool;
  for (int n = 1; n <= 33; ++n)
    pool.append(n);
  QList<int> reds;
  // takeAt removes each drawn number, so the six never repeat; bounded(n) yields 0 to n-1, which
  // is always an index still in the pool.
  for (int i = 0; i < 6; ++i)
    reds.append(pool.takeAt(int(m_generator->bounded(pool.size()))));
  std::sort(reds.begin(), reds.end());
  QStringList out;
  for (int n : reds)
    out.append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
  out.append(QStringLiteral("%1").arg(int(m_generator->bounded(16)) + 1, 2, 10, QLatin1Char('0')));
  return out;
}

QString LotteryCreatOptions::ballText(const QStringList& nums) {
  if (nums.size() != 7) return QString();
  return nums.mid(0, 6).join(',') + ':' + nums[6];
}
