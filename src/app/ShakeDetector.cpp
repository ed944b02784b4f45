#include "app/ShakeDetector.h"

#include <cmath>

bool ShakeDetector::addReading(double x, double y, double z, double seconds) {
  if (seconds < m_quietUntil) return false;
  // The axis that moves most, gravity taken off the vertical one.
  const double zMoved = std::abs(z) > 0 ? z - std::copysign(kGravity, z) : 0;
  double axis = x;
  if (std::abs(y) > std::abs(axis)) axis = y;
  if (std::abs(zMoved) > std::abs(axis)) axis = zMoved;
  if (std::abs(axis) < kThreshold) return false;
  const int sign = axis > 0 ? 1 : -1;
  if (m_peaks > 0 && seconds - m_firstPeak > kWindow) m_peaks = 0;
  if (m_peaks > 0 && sign == m_lastSign) return false;  // the same swing, still going
  if (m_peaks == 0) m_firstPeak = seconds;
  m_lastSign = sign;
  if (++m_peaks < kPeaks) return false;
  m_peaks = 0;
  m_lastSign = 0;
  m_quietUntil = seconds + kQuiet;
  return true;
}
