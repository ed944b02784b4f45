#pragma once

// Tells a shake from raw accelerometer readings (m/s², with gravity): a shake
// is kPeaks readings whose strength departs from gravity by more than
// kThreshold within kWindow seconds, in alternating directions along the
// strongest axis. After a shake it stays quiet for kQuiet seconds. A device at
// rest, or a sensor that reports only zeros, never shakes.
class ShakeDetector {
 public:
  static constexpr double kGravity = 9.81;
  static constexpr double kThreshold = 1.5 * kGravity;
  static constexpr int kPeaks = 3;
  static constexpr double kWindow = 0.8;
  static constexpr double kQuiet = 1.0;

  // Feeds one reading taken at `seconds`; answers true when it completes a shake.
  bool addReading(double x, double y, double z, double seconds);

 private:
  int m_peaks = 0;
  int m_lastSign = 0;
  double m_firstPeak = 0;
  double m_quietUntil = -1;
};
