/*
 * Tests the game centre list against the test server, and the offer-wall address builder. The list
 * tests check that games fill the cells, and that a cell only asks whether a game's app mark can
 * be opened. The address tests pin down the query's key order, escaping and MD5 key. They also
 * check that the server accepts the built address and refuses an altered one. TearDown resets the
 * URL opener hooks and the official settings these tests touch.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include "CommunityTestSupport.h"
#include "community/GameCenterTableViewCell.h"
#include "community/GameCenterViewController.h"
#include "community/OfferWallAddress.h"
#include "community/WPIntegralWallViewController.h"
#include "core/model/FLClient.h"
#include "core/net/FLEncrypt.h"
#include "core/net/OfficialSettings.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ImageView.h"

namespace {

const QString kGamesPath = "/wlp/molive_618/gameList.do";

class GameCenterTest : public CommunityScreenTest {
 protected:
  void TearDown() override {
    closeAlerts();
    FLClient::setUrlOpener({});
    UrlOpener::setHandler({});
    OfficialSettings::setShared(OfficialSettings());
    CommunityScreenTest::TearDown();
  }
};

// Fixed field values make the expected query string exact; note that the device name is already
// percent-encoded.
OfferWallAddress sample() {
  OfferWallAddress a;
  a.appId = "0123456789abcdef0123456789abcdef";
  a.clientIp = "192.168.1.20";
  a.deviceNameEncoded = "Desktop%20PC";
  a.deviceType = "x86_64";
  a.installId = "5F0C-AB12";
  a.mac = "020000000000";
  a.net = "none";
  a.osVersion = "12.0";
  a.uid = "10001";
  return a;
}

}  // namespace

// The games come decrypted, one 257-point card each. A game's app link is
// only asked about (the desktop answers no to a custom scheme), never opened.
TEST_F(GameCenterTest, ListsTheGames) {
  int opened = 0;
  // The handler counts opens and returns true once called, so any attempt to open an app link
  // would show up in opened.
  UrlOpener::setHandler([&](const QUrl&) { return ++opened > 0; });
  // FLClient's opener is routed through UrlOpener, so the counting handler sees every attempt that
  // goes through FLClient.
  FLClient::setUrlOpener([](const QUrl& url) { return UrlOpener::open(url); });
  auto* screen = show(new GameCenterViewController);
  ASSERT_TRUE(until([&] { return screen->curModel().has_value(); }));
  ASSERT_FALSE(screen->curModel()->itemList().isEmpty());
  const GameCenterModelItem& first = screen->curModel()->itemList().first();
  EXPECT_TRUE(first.bannerpic().startsWith("http")) << first.bannerpic().toStdString();
  auto* cell = dynamic_cast<GameCenterTableViewCell*>(screen->tableView()->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_DOUBLE_EQ(cell->frame().height(), GameCenterTableViewCell::kHeight);
  EXPECT_EQ(cell->gameName()->text(), first.title());
  EXPECT_EQ(cell->gameImage()->imageURL(), QUrl(first.bannerpic()));
  // Waits for the banner so the render includes it. The result is not asserted, so a slow image
  // only affects the picture.
  Settle::until([&] { return !cell->gameImage()->image().isNull(); });
  render("game_centre");

  ASSERT_FALSE(first.appmark().isEmpty());
  // The first game has an app mark and its cell holds the answer false. The second has none, and
  // its cell never asked, so the value is nullopt.
  EXPECT_EQ(cell->appmarkAnswer(), std::optional<bool>(false));
  const GameCenterModelItem& second = screen->curModel()->itemList().at(1);
  auto* secondCell =
      dynamic_cast<GameCenterTableViewCell*>(screen->tableView()->cellForRow({0, 1}));
  ASSERT_NE(secondCell, nullptr);
  ASSERT_TRUE(second.appmark().isEmpty());
  EXPECT_EQ(secondCell->appmarkAnswer(), std::nullopt);
  EXPECT_EQ(opened, 0);
}

TEST_F(GameCenterTest, FailedListSaysWhy) {
  server().script(kGamesPath, SandboxServer::failure("服务器繁忙"));
  auto* screen = show(new GameCenterViewController);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(alertMessage(), "服务器繁忙");
  EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
}

// Parameters come in alphabetical key order, with f fixed at 2 and the install id used for both
// idfa and openudid. The key is the MD5 of the query string alone, appended after it.
TEST(OfferWallAddressTest, QueryOrderEscapingAndKey) {
  const OfferWallAddress a = sample();
  EXPECT_EQ(a.query(),
            "app_id=0123456789abcdef0123456789abcdef&client_ip=192.168.1.20&device_name=Desktop%"
            "20PC&device_type=x86_64&f=2&idfa=5F0C-AB12&mac=020000000000&net=none&openudid=5F0C-"
            "AB12&os_version=12.0&uid=10001");
  EXPECT_EQ(a.url("http://wall.test"),
            "http://wall.test/ios/app/api?" + a.query() + "&key=" + FLEncrypt::getMD5(a.query()));

  // Values that would change the query's shape are encoded; the device name
  // is used as it comes (encoded once); an empty uid still signs "uid=".
  OfferWallAddress odd = sample();
  odd.osVersion = "12&f=3";
  odd.uid = "";
  const QString q = odd.query();
  EXPECT_TRUE(q.contains("os_version=12%26f%3D3&")) << q.toStdString();
  EXPECT_TRUE(q.endsWith("&uid=")) << q.toStdString();
  EXPECT_TRUE(q.contains("device_name=Desktop%20PC&"));
  EXPECT_NE(FLEncrypt::getMD5(q), FLEncrypt::getMD5(sample().query()));
  // Because & and = inside a value are encoded, parsing the query still gives the fixed f=2 rather
  // than the injected 3.
  EXPECT_EQ(QUrlQuery(QUrl("http://x/?" + q)).queryItemValue("f"), "2");
}

// The sandbox's stand-in for the offer-wall service accepts the address the
// app builds (served by the app's server when no base is set) and refuses a
// changed one.
TEST_F(GameCenterTest, SandboxChecksTheOfferWallKey) {
  const QString url = WPIntegralWallViewController::wpRequestUrl();
  EXPECT_TRUE(url.startsWith(server().baseURL() + "/ios/app/api?app_id=")) << url.toStdString();
  QNetworkAccessManager net;
  // Returns the HTTP status of a plain GET, pumping events until the reply finishes.
  auto status = [&](const QString& address) {
    QNetworkReply* reply = net.get(QNetworkRequest(QUrl(address)));
    until([&] { return reply->isFinished(); });
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return code;
  };
  EXPECT_EQ(status(url), 200);
  QString changed = url;
  // Changing f without recomputing the key makes the server's check fail, which gives 403.
  changed.replace("&f=2&", "&f=3&");
  EXPECT_EQ(status(changed), 403);
}
