#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "JourneyApp.h"
#include "TestEnv.h"

// The subjects of the issues whose mends some journeys wait for.
inline constexpr const char* kSeamsIssue = "What the user sees between screens: the kit's seams";
inline constexpr const char* kMoneyIssue =
    "Money that arrives: every payment settles once and credits what it bought";
inline constexpr const char* kPartsIssue =
    "Parts that an audit found short: giving, the menu's feedback, the rules button and smaller "
    "gaps";
// Faults the journeys found that no other issue mends yet: the lead assigns them.
inline constexpr const char* kJourneysIssue =
    "Journeys: the whole app driven the way a user drives it, in CI";

// Runs the journey `name` in a child process of this binary (fresh app,
// fresh app home) and reports its outcome. With `expectedFailure` set (the
// subject of the issue that mends what the journey meets), a failing journey
// is reported as skipped with that subject, and a passing one fails, asking
// for the mark to be removed.
void runJourney(const char* name, const char* expectedFailure);

// A journey across a crash: its first launch ends with app->crash() (the
// process killed with SIGKILL, as the system ends an app), then a second
// child starts the app again on the app home the first left, against the
// sandbox as it stood at the kill, and runs the AFTER_THE_CRASH body. Both
// must pass.
void runJourneyAcrossACrash(const char* name, const char* expectedFailure);

// The journey's own body runs here, in the child: the app started at a first launch.
class DISABLED_Journey : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<JourneyApp> app;
};

// A journey: the test the suite runs (which starts the child) and the body
// the child runs. JOURNEY(Name, nullptr) { ... } or JOURNEY(Name, kMoneyIssue) { ... }.
#define JOURNEY(Name, ExpectedFailure)  \
  TEST(Journeys, Name) {                \
    runJourney(#Name, ExpectedFailure); \
  }                                     \
  TEST_F(DISABLED_Journey, Name)

// CRASH_JOURNEY(Name, ...) { ...; app->crash(); } AFTER_THE_CRASH(Name) { ... }
#define CRASH_JOURNEY(Name, ExpectedFailure)        \
  TEST(Journeys, Name) {                            \
    runJourneyAcrossACrash(#Name, ExpectedFailure); \
  }                                                 \
  TEST_F(DISABLED_Journey, Name)
#define AFTER_THE_CRASH(Name) TEST_F(DISABLED_Journey, Name##AfterTheCrash)
