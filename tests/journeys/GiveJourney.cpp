#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "JourneyRunner.h"
#include "platform/ui/View.h"

// Giving a prize from the pool: "赠送" opens the give-to-friend screen.
JOURNEY(Give, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("奖品"));
  app->run(2);
  app->shot("pool");
  if (app->shows("恭喜你获得新奖品")) {
    ASSERT_TRUE(app->tapText("确定"));
    app->run(1);
  }
  app->shot("pool-list");
  // The row given: its prize's name, left of its "赠送".
  View* give = app->find("赠送");
  ASSERT_TRUE(give);
  const QRectF row = JourneyApp::frameOf(give).adjusted(-375, -50, 0, 20);
  QString prize;
  for (const QString& text : app->textsIn(row)) {
    bool number = false;
    text.toInt(&number);
    if (!number && text != "赠送" && !text.startsWith("截止") && prize.isEmpty()) prize = text;
  }
  ASSERT_FALSE(prize.isEmpty()) << app->textsIn(row).join(" | ").toStdString();
  ASSERT_TRUE(app->tap(give));
  app->run(1.5);
  // The address book: allowed, then the sample vCard chosen in the file dialog.
  ASSERT_TRUE(app->waitForText("“蕨光灯”想访问您的通讯录"));
  ASSERT_TRUE(app->tapText("好"));
  app->run(0.5);
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(app->waitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
        return dialog != nullptr;
      },
      3));
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_TRUE(name);
  const QString vcard =
      QString::fromUtf8(qgetenv("FL_SOURCE_DIR")) + "/sandbox/data/contacts/sample.vcf";
  QTest::keyClicks(name, vcard);
  QTest::keyClick(name, Qt::Key_Return);
  app->run(2);
  app->shot("give");
  ASSERT_TRUE(app->waitForText("转赠给好友", 3)) << "the friends screen opened for inviting";
  // A contact who uses the app (李小明 of the sample vCard) takes the prize.
  ASSERT_TRUE(app->tapText("李小明"));
  app->run(1.5);
  app->shot("given");
  for (const char* confirm : {"确定", "赠送", "好"}) {
    if (app->shows(confirm)) {
      app->tapText(confirm);
      app->run(1.5);
    }
  }
  for (int i = 0; i < 3 && !app->shows("我的奖池"); ++i) {
    app->tapText("back_btn_w");
    app->run(1);
  }
  app->shot("pool-after");
  EXPECT_TRUE(app->waitForTextGone(prize, 5)) << "the prize given stays in the pool";
}
