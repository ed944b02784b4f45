#include <gtest/gtest.h>

#include "app/ShakeDetector.h"

// Readings at 100 a second: rest and an all-zero sensor never shake; three
// strong swings back and forth within the window do, once, then it rests.
TEST(ShakeDetectorTest, ShakesOnlyOnStrongAlternatingSwings) {
  ShakeDetector zeros;
  for (int i = 0; i < 1000; ++i)
    EXPECT_FALSE(zeros.addReading(0, 0, 0, i * 0.01));
  ShakeDetector rest;
  for (int i = 0; i < 1000; ++i)
    EXPECT_FALSE(rest.addReading(0.2, -0.1, 9.81, i * 0.01));

  ShakeDetector shaken;
  int shakes = 0;
  double t = 0;
  for (int swing = 0; swing < 6; ++swing, t += 0.1)
    shakes += shaken.addReading(swing % 2 ? -20 : 20, 0, 9.81, t);
  EXPECT_EQ(shakes, 1);  // the second three fall in the quiet time
  t += 1.5;
  for (int swing = 0; swing < 3; ++swing, t += 0.1)
    shakes += shaken.addReading(0, swing % 2 ? -20 : 20, 9.81, t);
  EXPECT_EQ(shakes, 2);

  // One long push in one direction is not a shake; nor are swings too far apart.
  ShakeDetector push;
  for (int i = 0; i < 50; ++i)
    EXPECT_FALSE(push.addReading(25, 0, 9.81, i * 0.01));
  ShakeDetector slow;
  for (int swing = 0; swing < 6; ++swing)
    EXPECT_FALSE(slow.addReading(swing % 2 ? -20 : 20, 0, 9.81, swing * 0.5));
}
