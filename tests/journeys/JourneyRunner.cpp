#include "JourneyRunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include "platform/ui/Animation.h"

void DISABLED_Journey::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  app = std::make_unique<JourneyApp>(QString::fromUtf8(info->name()));
  ASSERT_TRUE(app->start());
  app->shot("launch");
}

void DISABLED_Journey::TearDown() {
  app.reset();
  // The clock's driver goes before the application does.
  AnimationClock::useManualClock(false);
}

void runJourney(const char* name, const char* expectedFailure) {
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests",
               QStringLiteral("--gtest_filter=DISABLED_Journey.%1").arg(name)});
  ASSERT_TRUE(child.waitForStarted()) << "the journey's process did not start";
  const bool finished = child.waitForFinished(300000);
  if (!finished) child.kill(), child.waitForFinished();
  const QString output = QString::fromUtf8(child.readAll());
  const bool passed = finished && child.exitStatus() == QProcess::NormalExit &&
                      child.exitCode() == 0 && output.contains("[  PASSED  ] 1 test");
  // What went wrong: the failure lines of the child's run.
  QStringList failures;
  const QStringList lines = output.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines[i].contains("Failure")) continue;
    QString text = lines[i].section('/', -1);
    for (int k = i + 1; k < lines.size() && k < i + 6; ++k) {
      if (lines[k].startsWith('[') || lines[k].contains("Failure")) break;
      text += "\n    " + lines[k];
    }
    failures << text;
  }
  if (!finished)
    failures << "the journey did not end within 300 s";
  else if (child.exitStatus() != QProcess::NormalExit)
    failures << "the journey's process crashed";
  const QString summary = failures.isEmpty() ? output.right(3000) : failures.join("\n");
  if (expectedFailure) {
    if (passed)
      FAIL() << "journey " << name << " passes now: remove its expected-failure mark (\""
             << expectedFailure << "\")";
    GTEST_SKIP() << "expected to fail until \"" << expectedFailure << "\" is mended:\n"
                 << summary.toStdString();
  }
  EXPECT_TRUE(passed) << "journey " << name << ":\n" << summary.toStdString();
}
