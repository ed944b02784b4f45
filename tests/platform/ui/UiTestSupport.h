#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include "TestEnv.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

// A shown phone-sized window on the manual animation clock.
class UiTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    AnimationClock::useManualClock(true);
    Screen::setMainScreenSize(QSizeF(375, 667));
    window = std::make_unique<Window>();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    AnimationClock::advance(0);
    AppFilesTest::TearDown();
  }
  static void advance(double seconds) { AnimationClock::advance(seconds); }
  std::unique_ptr<Window> window;
};
