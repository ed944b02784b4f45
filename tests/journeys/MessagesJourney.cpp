#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "JourneyRunner.h"
#include "platform/ui/View.h"

namespace {

// The menu's message badge: the figure beside "消息中心" (0 when none shows).
int badge(JourneyApp& app) {
  View* entry = app.find("消息中心");
  if (!entry) return -1;
  const QRectF row = JourneyApp::frameOf(entry).adjusted(0, -10, 250, 10);
  for (const QString& text : app.textsIn(row)) {
    bool number = false;
    const int n = text.toInt(&number);
    if (number) return n;
  }
  return 0;
}

}  // namespace

// Messages: a push sent to the sandbox raises the menu's badge and shows in
// the message centre.
JOURNEY(Messages, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->waitForText("消息中心"));
  // The sandbox's welcome messages arrive first.
  app->waitFor([&] { return badge(*app) > 0; }, 10);
  app->run(6);
  const int before = badge(*app);
  app->shot("menu");
  EXPECT_GT(before, 0);
  // The operator sends one more.
  QNetworkAccessManager net;
  QNetworkRequest request(QUrl(app->server().baseURL() + "/push/send"));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  QNetworkReply* sent =
      net.post(request, QByteArray("content=") + QUrl::toPercentEncoding("周末摇一摇，好礼翻倍"));
  ASSERT_TRUE(app->waitFor([&] { return sent->isFinished(); }, 5));
  EXPECT_EQ(sent->error(), QNetworkReply::NoError);
  sent->deleteLater();
  EXPECT_TRUE(app->waitFor([&] { return badge(*app) == before + 1; }, 15))
      << "the badge stays at " << badge(*app) << " (was " << before << ")";
  app->shot("badge-raised");
  ASSERT_TRUE(app->tapText("消息中心"));
  app->run(1.5);
  app->shot("message-centre");
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("周末摇一摇，好礼翻倍"); }, 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
}

// Messages across a crash: the app is killed the moment a push has raised the
// badge (before it wrote anything of it); started again, the menu's badge
// counts that push once and the message centre shows it.
CRASH_JOURNEY(MessagesAfterACrash, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->waitForText("消息中心"));
  const int samples = int(app->server().sampleData("push/messages.json").toList().size());
  ASSERT_TRUE(app->waitFor([&] { return badge(*app) == samples; }, 15))
      << "the badge reads " << badge(*app);
  QNetworkAccessManager net;
  QNetworkRequest request(QUrl(app->server().baseURL() + "/push/send"));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  QNetworkReply* sent = net.post(
      request, QByteArray("content=") + QUrl::toPercentEncoding("今晚八点摇大奖，先到先得"));
  ASSERT_TRUE(app->waitFor([&] { return sent->isFinished(); }, 5));
  ASSERT_EQ(sent->error(), QNetworkReply::NoError);
  ASSERT_TRUE(app->waitFor([&] { return badge(*app) == samples + 1; }, 15))
      << "the badge reads " << badge(*app);
  app->shot("badge-raised");
  app->crash();
}

AFTER_THE_CRASH(MessagesAfterACrash) {
  const int samples = int(app->server().sampleData("push/messages.json").toList().size());
  ASSERT_TRUE(app->openMenu());
  if (!app->shows("我的")) {
    ASSERT_TRUE(app->signInThroughMenu("13800138000", "sandbox123"));
  }
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->waitForText("消息中心"));
  EXPECT_TRUE(app->waitFor([&] { return badge(*app) == samples + 1; }, 15))
      << "the badge reads " << badge(*app);
  app->waitUntilSettled();
  app->shot("menu");
  ASSERT_TRUE(app->tapText("消息中心"));
  ASSERT_TRUE(app->waitUntilSettled());
  EXPECT_TRUE(app->waitFor([&] { return app->findContaining("今晚八点摇大奖，先到先得"); }, 5))
      << "visible: " << app->visibleTexts().join(" | ").toStdString();
  app->shot("message-centre");
  // Once, above the welcome messages.
  const QStringList texts = app->visibleTexts();
  EXPECT_EQ(texts.filter("今晚八点摇大奖").size(), 1) << texts.join(" | ").toStdString();
  EXPECT_EQ(texts.filter("欢迎使用").size(), 1) << texts.join(" | ").toStdString();
}
