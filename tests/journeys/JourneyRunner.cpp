#include "JourneyRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "HangReport.h"
#include "TestEnv.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Animation.h"

void DISABLED_Journey::SetUp() {
  // The second launch of a journey across a crash: the first one's app home.
  const QString home = qEnvironmentVariable(JourneyApp::kAppHomeVariable);
  if (!home.isEmpty()) {
    AppPaths::setRoot(home);
    UserDefaults::resetStandard();
  }
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  HangReport::Watch::start();
  app = std::make_unique<JourneyApp>(QString::fromUtf8(info->name()));
  ASSERT_TRUE(app->start());
  app->shot("launch");
}

void DISABLED_Journey::TearDown() {
  app.reset();
  // The clock's driver goes before the application does.
  AnimationClock::useManualClock(false);
  HangReport::Watch::journeyEnded();
}

namespace {

// How long a journey's process may take before it counts as stuck. A
// journey that waits out the app's time-outs on its clock runs thousands of
// frames: in a sanitizer build beside another whole test run on a shared
// machine one took up to 545 s, slow, not stuck.
constexpr int kJourneyLimitMs = 1000000;

struct ChildRun {
  bool finished = false;
  bool crashed = false;
  bool passed = false;
  QStringList failures;  // the failure lines of its output
  QString output;
};

// Runs one journey body in a child process of this binary.
ChildRun runChild(const QString& body, const QProcessEnvironment& environment) {
  ChildRun run;
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_Journey." + body});
  if (!child.waitForStarted()) {
    run.failures << "the journey's process did not start";
    return run;
  }
  run.finished = child.waitForFinished(kJourneyLimitMs);
  QString stacks;
  if (!run.finished) {
    // What it was doing, before it goes.
    stacks = HangReport::stacksOf(child.processId());
    child.kill();
    child.waitForFinished();
  }
  run.output = QString::fromUtf8(child.readAll());
  if (!stacks.isEmpty()) run.output += "\njourney stuck: its stacks when it was ended:\n" + stacks;
  run.crashed = run.finished && child.exitStatus() != QProcess::NormalExit;
  run.passed = run.finished && !run.crashed && child.exitCode() == 0 &&
               run.output.contains("[  PASSED  ] 1 test");
  const QStringList lines = run.output.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines[i].contains("Failure")) continue;
    QString text = lines[i].section('/', -1);
    for (int k = i + 1; k < lines.size() && k < i + 6; ++k) {
      if (lines[k].startsWith('[') || lines[k].contains("Failure")) break;
      text += "\n    " + lines[k];
    }
    run.failures << text;
  }
  if (!run.finished)
    run.failures
        << QStringLiteral("the journey did not end within %1 s").arg(kJourneyLimitMs / 1000);
  return run;
}

// What a run that did not pass says: its failure lines; then, for a stuck
// one, the end of its output and its stacks; else a sanitizer's report from
// its start; else the end of its output. The whole output goes beside the
// journey's pictures.
QString summaryOf(const char* name, const QString& launch, const ChildRun& run) {
  const QString dir = TestEnv::outputDir() + "/journeys/" + QString::fromUtf8(name);
  QDir().mkpath(dir);
  QFile log(dir + "/" + launch + ".log");
  if (log.open(QIODevice::WriteOnly)) log.write(run.output.toUtf8());
  QStringList said = run.failures;
  const qsizetype stuck = run.output.indexOf("journey stuck: ");
  const qsizetype report = run.output.indexOf(QRegularExpression("==[0-9]+==ERROR: "));
  if (stuck >= 0)
    said << run.output.left(stuck).right(3000) << run.output.mid(stuck, 20000);
  else if (report >= 0)
    said << run.output.mid(report, 12000);
  else if (run.failures.isEmpty())
    said << run.output.right(3000) + "\n(whole output: " + log.fileName() + ")";
  return said.join("\n");
}

// Reports a journey's outcome, or its expected failure.
void report(const char* name, const char* expectedFailure, bool passed, const QString& summary) {
  if (expectedFailure) {
    if (passed)
      FAIL() << "journey " << name << " passes now: remove its expected-failure mark (\""
             << expectedFailure << "\")";
    GTEST_SKIP() << "expected to fail until \"" << expectedFailure << "\" is mended:\n"
                 << summary.toStdString();
  }
  EXPECT_TRUE(passed) << "journey " << name << ":\n" << summary.toStdString();
}

}  // namespace

void runJourney(const char* name, const char* expectedFailure) {
  ChildRun run = runChild(QString::fromUtf8(name), QProcessEnvironment::systemEnvironment());
  if (run.crashed) run.failures << "the journey's process crashed";
  report(name, expectedFailure, run.passed, run.passed ? QString() : summaryOf(name, "run", run));
}

void runJourneyAcrossACrash(const char* name, const char* expectedFailure) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(JourneyApp::kAppHomeVariable, home.path());
  environment.insert(JourneyApp::kSandboxStateVariable, home.filePath("sandbox-state"));
  const QString before = QString::fromUtf8(name);
  ChildRun first = runChild(before, environment);
  // The first launch passes when it reaches its crash with no failure on the way.
  const bool crashedClean = first.crashed && first.failures.isEmpty() &&
                            QFileInfo::exists(home.filePath("sandbox-state"));
  if (!crashedClean) {
    if (first.finished && !first.crashed) first.failures << "the first launch did not crash";
    report(name, expectedFailure, false,
           "first launch:\n" + summaryOf(name, "first-launch", first));
    return;
  }
  ChildRun second = runChild(before + "AfterTheCrash", environment);
  if (second.crashed) second.failures << "the second launch's process crashed";
  report(name, expectedFailure, second.passed,
         second.passed ? QString() : "second launch:\n" + summaryOf(name, "second-launch", second));
}
