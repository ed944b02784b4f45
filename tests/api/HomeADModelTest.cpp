/*
 * Tests HomeADModel against the sandbox and against scripted replies, and tests the ShakeAdvModel
 * and AdvDetailModel records on their own. Success cases run as a table of model calls and checks.
 * Failure cases each script one path after clearing the earlier scripts, then compare the status,
 * the message, and whether any data reached the block. The shake tests follow the sandbox's shake
 * count for the signed-in session, so their calls must run in the order written. Other tests cut
 * the server off, change the sign or the screen height, and look at the request that went out.
 */
#include <QJsonDocument>
#include <functional>

#include "HomeApiTestSupport.h"
#include "api/AdvDetailModel.h"
#include "api/HomeADEndpoints.h"
#include "api/HomeADListItem.h"
#include "api/HomeADModel.h"
#include "api/HomeADTypeItem.h"
#include "api/ShakeAdvModel.h"
#include "core/net/FLEncrypt.h"
#include "server/SandboxUsers.h"

using namespace HomeADEndpoints;

namespace {

HomeADModel& model() {
  return HomeADModel::sharedModel();
}

// Encrypts text the way a reply of that endpoint would carry it, with the endpoint's DES key. The
// dereference relies on the encryption giving a value.
QString enc(const QString& text, const ApiEndpoint& endpoint) {
  return *FLEncrypt::desEncrypt(text, endpoint.keys().desKey);
}

// One success row: the call to start, and the check of what the block received, given the sandbox
// base URL for image paths.
struct SuccessCase {
  const char* name;
  std::function<void(ModelOutcome::Block)> call;
  std::function<void(const ModelOutcome&, const QString& base)> check;
};

}  // namespace

// Each endpoint's success path against the sandbox: what the screen receives,
// decrypted as the area's replies say, and the records made from it.
TEST_F(HomeApiTest, SuccessPathsFillTheRecords) {
  signIn();
  const QString base = server->baseURL();
  // Rows run in order. Collecting ad 1002 in one row is what makes the next row's collected list
  // hold it, with accountIsCollect "1".
  const SuccessCase cases[] = {
      {"ad types", [](auto b) { model().queryAdvType(b); },
       [](const ModelOutcome& o, const QString&) {
         ASSERT_EQ(o.list().size(), 4);
         // The record maps the reply's typeid and typename to adTypeid and adTypename, and
         // getDictionaryByAttributes maps them back to the reply's keys.
         const auto type = HomeADTypeItem::initWithDataDic(o.list().first().toMap());
         EXPECT_EQ(type.adTypeid(), "1");
         EXPECT_EQ(type.adTypename(), "美食");
         EXPECT_EQ(type.getDictionaryByAttributes(),
                   (QVariantMap{{"typeid", "1"}, {"typename", "美食"}}));
       }},
      {"ad list of the nationwide area",
       [](auto b) { model().queryAdvListWithPagecount("32767", "", "whoever", b); },
       [](const ModelOutcome& o, const QString& base) {
         // Page count 32767 asks for the whole list: an empty type gives all five ads, and type 2
         // gives two. The listed fields come back already decrypted, with imgpath made absolute.
         const auto items = recordsFromArray<HomeADListItem>(o.list());
         ASSERT_EQ(items.size(), 5);
         EXPECT_EQ(items[0].advid(), "1001");
         EXPECT_EQ(items[0].advname(), "味道小馆 招牌套餐");
         EXPECT_EQ(items[0].imgpath(), base + "/images/ad_food.svg");
         EXPECT_EQ(items[0].accountIsCollect(), "0");
         EXPECT_EQ(items[0].countAllCollect(), "128");
         EXPECT_EQ(items[0].isgethongbao(), "1");
       }},
      {"ad list of one type",
       [](auto b) { model().queryAdvListWithPagecount("32767", "2", "", b); },
       [](const ModelOutcome& o, const QString&) {
         ASSERT_EQ(o.list().size(), 2);
         EXPECT_EQ(o.list()[1].toMap().value("advid"), "1008");
       }},
      {"collect", [](auto b) { model().queryCollectOrCancelAccountId("ignored", "2", "1002", b); },
       [](const ModelOutcome& o, const QString&) { EXPECT_EQ(o.msg, "收藏成功"); }},
      {"collected list", [](auto b) { model().queryCollectListWithPagecount("32767", "", "", b); },
       [](const ModelOutcome& o, const QString&) {
         const auto items = recordsFromArray<HomeADListItem>(o.list());
         ASSERT_EQ(items.size(), 1);
         EXPECT_EQ(items[0].advid(), "1002");
         EXPECT_EQ(items[0].accountIsCollect(), "1");
         EXPECT_EQ(items[0].countAllCollect(), "343");
       }},
      {"ad detail", [](auto b) { model().queryAdvDetailWithAdvid("1001", b); },
       [](const ModelOutcome& o, const QString& base) {
         const auto& detail = o.as<AdvDetailModel>();
         EXPECT_EQ(detail.advid(), "1001");
         EXPECT_EQ(detail.countAdvWant(), "10");
         EXPECT_EQ(detail.shareCount(), "20");
         // Each detail carries the DES key of the endpoint it came from, so the ad detail and the
         // shop detail hold different keys.
         EXPECT_EQ(detail.desKey(), desKey(kQueryAdvDetail));
         EXPECT_EQ(detail.logo(), base + "/images/ad_food.svg");
         EXPECT_EQ(detail.shopname(), "味道小馆");
         ASSERT_EQ(detail.awards().size(), 2);
         EXPECT_EQ(detail.awards()[0].prizeid(), "10011");
         EXPECT_EQ(detail.awards()[0].prizeimgpath(), base + "/images/prize_coins.svg");
         EXPECT_EQ(detail.awards()[1].dealpoints(), "300");
       }},
      {"shop detail", [](auto b) { model().queryShopDetailWithShopid("504", b); },
       [](const ModelOutcome& o, const QString&) {
         const auto& shop = o.as<AdvDetailModel>();
         EXPECT_EQ(shop.desKey(), desKey(kQueryShopDetail));
         EXPECT_EQ(shop.shopid(), "504");
         EXPECT_EQ(shop.awards().value(0).prizeid(), "10041");
       }},
      {"ad prize detail",
       [](auto b) { model().queryAdvPrizeDetail2WithPrizeid("10011", false, b); },
       [](const ModelOutcome& o, const QString& base) {
         // Passing false sends no flag parameter. The image path is absolute, as in the ad list.
         EXPECT_EQ(o.map().value("imgpath"), base + "/images/prize_coins.svg");
         EXPECT_EQ(o.map().value("shopname"), "味道小馆");
       }},
      {"ad by id", [](auto b) { model().queryAdvbyIdWithAdvid("1004", b); },
       [](const ModelOutcome& o, const QString& base) {
         const auto& ad = o.as<HomeADListItem>();
         EXPECT_EQ(ad.imgpath(), base + "/images/ad_coffee.svg");
         EXPECT_EQ(ad.points(), "20");
       }},
      {"shake code", [](auto b) { model().queryshakecodeWithShakecode("888888", b); },
       [](const ModelOutcome& o, const QString&) {
         EXPECT_EQ(o.as<ShakeCodeItem>().type(), "1");
         EXPECT_EQ(o.as<ShakeCodeItem>().id(), "1001");
       }},
      {"points", [](auto b) { model().getAccountPoints(b); },
       [](const ModelOutcome& o, const QString&) {
         EXPECT_EQ(o.map().value("allpoints"), "1280");
       }},
      {"want mark",
       [](auto b) {
         // The want mark takes the account id and sign as arguments, here those of the signed-in
         // user.
         auto& u = UserInfoItem::sharedUser();
         model().IwangtWithAdvId("1003", u.accountId(), u.sign(), b);
       },
       [](const ModelOutcome& o, const QString&) {
         EXPECT_FALSE(o.msg.isEmpty());  // the reply's "message"
       }},
  };
  // Each row requires success and a single call before its check runs, and a failure prints the
  // message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelOutcome o;
    c.call(o.block());
    ASSERT_TRUE(o.wait());
    ASSERT_TRUE(o.ok) << o.msg.toStdString();
    EXPECT_EQ(o.calls, 1);
    c.check(o, base);
  }
}

// The shake against the sandbox: each played shake names one of its awards,
// the server counts the shakes left, an extra shake adds one, an exhausted ad
// is still delivered (status "1") and an ended ad is the one failure ("2").
TEST_F(HomeApiTest, ShakesDrawFromTheAwardListAndCountDown) {
  // The sandbox gives ad 1001 three shakes. After each played shake remaincount runs 2, 1, 0,
  // while allcount stays 3.
  signIn();
  const QString key = desKey(kGetShakeData);
  for (int left = 2; left >= 0; --left) {
    ModelOutcome o;
    model().getShakeDataWithAdvid("1001", "", o.block());
    ASSERT_TRUE(o.wait());
    ASSERT_TRUE(o.ok) << o.msg.toStdString();
    const auto& shake = o.as<ShakeResult>();
    EXPECT_EQ(shake.status, ShakeResult::Status::Played);
    EXPECT_EQ(shake.style, ShakeResult::Style::Wheel);
    ASSERT_EQ(shake.award.data().size(), 6);
    // A played shake must name a position in its six-award list. The raw winprize is printed when
    // it does not.
    ASSERT_TRUE(shake.award.wonAwardIndex().has_value()) << shake.award.winprize().toStdString();
    EXPECT_EQ(shake.award.remaincount(), QString::number(left));
    EXPECT_EQ(shake.award.allcount(), "3");
    EXPECT_EQ(shake.award.shopname(), "味道小馆");
    EXPECT_EQ(shake.award.desKey(), key);
  }

  // The fourth shake is not played, but it still succeeds with 0 shakes left.
  ModelOutcome spent;
  model().getShakeDataWithAdvid("1001", "", spent.block());
  ASSERT_TRUE(spent.wait());
  EXPECT_TRUE(spent.ok);  // not "2": the result view shows the server's answer
  EXPECT_EQ(spent.as<ShakeResult>().status, ShakeResult::Status::NotPlayed);
  EXPECT_EQ(spent.as<ShakeResult>().award.remaincount(), "0");

  ModelOutcome extra;
  // The extra shake raises the count to one. The next shake plays and spends it, so remaincount is
  // 0 again.
  model().addAccountShakeCountWithAdvid("1001", extra.block());
  ASSERT_TRUE(extra.wait());
  ASSERT_TRUE(extra.ok);

  ModelOutcome again;
  model().getShakeDataWithAdvid("1001", "", again.block());
  ASSERT_TRUE(again.wait());
  EXPECT_EQ(again.as<ShakeResult>().status, ShakeResult::Status::Played);
  EXPECT_EQ(again.as<ShakeResult>().award.remaincount(), "0");  // the extra one, spent

  ModelOutcome ended;
  // Ad 9999 has ended, and status "2" is the only shake answer that fails.
  model().getShakeDataWithAdvid("9999", "", ended.block());
  ASSERT_TRUE(ended.wait());
  EXPECT_FALSE(ended.ok);
  EXPECT_EQ(ended.msg, "该活动已结束");
  EXPECT_EQ(ended.as<ShakeResult>().status, ShakeResult::Status::Ended);
}

namespace {
// One scripted-failure row. A path with an empty reply scripts a 200 JSON-array body instead of a
// reply object, which drives the "not a dictionary" row.
struct FailureCase {
  const char* name;
  const char* path;  // scripted; nullptr: the sandbox answers
  QVariantMap reply;
  std::function<void(ModelOutcome::Block)> call;
  bool ok;
  QString msg;
  bool dataIsReply;  // the block's data is the whole reply (else nothing, or an empty list)
};
}  // namespace

// Each reply check of the area, failing and passing where a field decides it,
// with scripted replies the sandbox would not give.
TEST_F(HomeApiTest, ReplyChecksDecideSuccess) {
  signIn();
  // These rows pin down the reply checks. Status must be the text "0", so a numeric 0 fails.
  // Collect and want mark are judged on code SUCCESS alone, whatever the status. On both failure
  // and success they prefer the reply's message over msg. A data field that does not decrypt fails
  // with the endpoint's fixed text.
  const FailureCase cases[] = {
      {"status not zero",
       "/wlp/moprize_618/queryAdvType.do",
       {{"status", "1"}, {"msg", "地区有误"}},
       [](auto b) { model().queryAdvType(b); },
       false,
       "地区有误",
       false},  // a list block gets no types, not the reply
      {"status as a number is not the text zero",
       "/wlp/moprize_618/queryAdvType.do",
       {{"status", 0}, {"msg", "数字"}},
       [](auto b) { model().queryAdvType(b); },
       false,
       "数字",
       false},
      {"collect judged on code, not status",
       "/wlp/mouserprize_618/collectAdv.do",
       {{"status", "0"}, {"msg", "无代码"}},
       [](auto b) { model().queryCollectOrCancelAccountId("", "2", "1001", b); },
       false,
       "无代码",
       false},
      {"collect refused: the server's message rather than msg",
       "/wlp/mouserprize_618/collectAdv.do",
       {{"code", "FAIL"}, {"msg", "不行"}, {"message", "已下架"}},
       [](auto b) { model().queryCollectOrCancelAccountId("", "2", "1001", b); },
       false,
       "已下架",
       false},
      {"collect with code SUCCESS whatever the status: its message",
       "/wlp/mouserprize_618/collectAdv.do",
       {{"status", "1"}, {"code", "SUCCESS"}, {"msg", "好"}, {"message", "收藏了"}},
       [](auto b) { model().queryCollectOrCancelAccountId("", "2", "1001", b); },
       true,
       "收藏了",
       false},
      {"want mark without SUCCESS",
       "/wlp/iWant_618/add.do",
       {{"code", "FAIL"}, {"msg", "不行"}},
       [](auto b) { model().IwangtWithAdvId("1001", "10001", "x", b); },
       false,
       "不行",
       false},
      {"want mark: its \"message\" before \"msg\"",
       "/wlp/iWant_618/add.do",
       {{"code", "SUCCESS"}, {"message", "已想要"}, {"msg", "好"}},
       [](auto b) { model().IwangtWithAdvId("1001", "10001", "x", b); },
       true,
       "已想要",
       false},
      {"ad by id that does not decrypt",
       "/wlp/moprize_618/queryAdvbyId.do",
       {{"status", "0"}, {"msg", "ok"}, {"data", "bm90IGNpcGhlcg=="}},
       [](auto b) { model().queryAdvbyIdWithAdvid("1001", b); },
       false,
       HomeADModel::kAdvByIdFailureText,
       false},
      {"shake code that does not decrypt",
       "/wlp/moother_618/queryshakecode.do",
       {{"status", "0"}, {"msg", "ok"}, {"data", "xyz"}},
       [](auto b) { model().queryshakecodeWithShakecode("1", b); },
       false,
       HomeADModel::kShakeCodeFailureText,
       false},
      {"detail without an item",
       "/wlp/moprize_618/queryAdvDetail.do",
       {{"status", "0"}, {"msg", "空"}, {"data", QVariantList()}},
       [](auto b) { model().queryAdvDetailWithAdvid("1001", b); },
       false,
       "空",
       false},
      {"not a dictionary",
       "/wlp/moprize_618/getAccountPoints.do",
       {},
       [](auto b) { model().getAccountPoints(b); },
       false,
       BaseAPI::kDataFailureText,
       false},
      {"unknown shake code (sandbox)",
       nullptr,
       {},
       [](auto b) { model().queryshakecodeWithShakecode("000000", b); },
       false,
       "摇奖码无效",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row clears the earlier scripts, so a row with a nullptr path meets the sandbox's own
    // handling.
    server->clearScripts();
    if (c.path) {
      if (c.reply.isEmpty())
        server->script(c.path, HttpResponse{200, "text/html", "[1,2]"});
      else
        script(c.path, c.reply);
    }
    ModelOutcome o;
    c.call(o.block());
    ASSERT_TRUE(o.wait());
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.msg, c.msg);
    // A block handed the whole reply would find msg in its data. Any other failing row must
    // deliver nothing.
    if (c.dataIsReply) {
      EXPECT_TRUE(o.map().contains("msg"));
    } else if (!c.ok) {
      EXPECT_FALSE(o.hasData());
    }
  }
}

// The shake reply, parsed once by the model: what the server sent becomes the
// status, the game's style, the award record (won position and id decrypted)
// and the server's text; a played shake naming no award of its list fails
// with its result, which the host stages as a refusal.
TEST_F(HomeApiTest, ShakeRepliesBecomeTypedResults) {
  signIn();
  using Status = ShakeResult::Status;
  using Style = ShakeResult::Style;
  // The list has two awards, so only positions 1 and 2 name one. The won position is counted from
  // 1: won2 encrypts position 2 and becomes index 1. Positions 0 and 3 fall outside the list.
  const QVariantList awards{QVariantMap{{"tuntablename", "10摇币"}, {"advtype", "1"}},
                            QVariantMap{{"tuntablename", "谢谢"}, {"advtype", "0"}}};
  // Builds a scripted shake reply. An invalid style or a null winprize leaves that key out, and
  // winprizeid is always the encrypted 10012.
  auto reply = [&](const QVariant& status, const QVariant& style, const QString& winprize) {
    QVariantMap r{{"status", status}, {"msg", "ok"}, {"data", awards}};
    if (style.isValid()) r.insert("shakestyle", style);
    if (!winprize.isNull()) r.insert("winprize", winprize);
    r.insert("winprizeid", enc("10012", kGetShakeData));
    return r;
  };
  const QString won2 = enc("2", kGetShakeData);
  // Status "0" is played, "1" is not played but still ok, and "2" has ended and fails. Shakestyle
  // 1, 2 and 3, as text or number, give Wheel, Tiger and Nine; anything else or no style gives
  // Unknown. A played shake whose position is missing, out of range or does not decrypt fails with
  // the fixed shake-result text.
  const struct {
    const char* name;
    QVariantMap reply;
    bool ok;
    QString msg;
    Status status;
    Style style;
    std::optional<int> wonIndex;
  } cases[] = {
      {"wheel", reply("0", "1", won2), true, "ok", Status::Played, Style::Wheel, 1},
      {"slot machine", reply("0", "2", won2), true, "ok", Status::Played, Style::Tiger, 1},
      {"nine-grid", reply("0", "3", won2), true, "ok", Status::Played, Style::Nine, 1},
      {"style as a number", reply("0", 3, won2), true, "ok", Status::Played, Style::Nine, 1},
      {"unknown style", reply("0", "7", won2), true, "ok", Status::Played, Style::Unknown, 1},
      {"no style", reply("0", QVariant(), won2), true, "ok", Status::Played, Style::Unknown, 1},
      {"not played", reply("1", "1", QString()), true, "ok", Status::NotPlayed, Style::Wheel,
       std::nullopt},
      {"ended", reply("2", "1", QString()), false, "ok", Status::Ended, Style::Wheel, std::nullopt},
      {"won position past the list", reply("0", "1", enc("3", kGetShakeData)), false,
       HomeADModel::kShakeResultFailureText, Status::Played, Style::Wheel, std::nullopt},
      {"won position zero", reply("0", "1", enc("0", kGetShakeData)), false,
       HomeADModel::kShakeResultFailureText, Status::Played, Style::Wheel, std::nullopt},
      {"won position that does not decrypt", reply("0", "1", "bm90IGNpcGhlcg=="), false,
       HomeADModel::kShakeResultFailureText, Status::Played, Style::Wheel, std::nullopt},
      {"played without a won position", reply("0", "2", QString()), false,
       HomeADModel::kShakeResultFailureText, Status::Played, Style::Tiger, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the script on the same path, so no clearing is needed between cases.
    script("/wlp/moprize_618/getShakeData.do", c.reply);
    ModelOutcome o;
    model().getShakeDataWithAdvid("1001", "", o.block());
    ASSERT_TRUE(o.wait());
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.msg, c.msg);
    const auto& result = o.as<ShakeResult>();
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.style, c.style);
    EXPECT_EQ(result.award.wonAwardIndex(), c.wonIndex);
    // Whatever the outcome, the award record keeps the decrypted id and both awards, and the
    // result's message is the reply's msg.
    EXPECT_EQ(result.award.winprizeid(), "10012");
    EXPECT_EQ(result.award.data().size(), 2);
    EXPECT_EQ(result.message, "ok");
  }

  // A transport failure hands over an empty result.
  server->script("/wlp/moprize_618/getShakeData.do", HttpResponse{500, "text/plain", "x"});
  ModelOutcome lost;
  model().getShakeDataWithAdvid("1001", "", lost.block());
  ASSERT_TRUE(lost.wait());
  EXPECT_FALSE(lost.ok);
  // The empty result reads as not played, with an unknown style and no awards.
  EXPECT_EQ(lost.as<ShakeResult>().status, Status::NotPlayed);
  EXPECT_EQ(lost.as<ShakeResult>().style, Style::Unknown);
  EXPECT_TRUE(lost.as<ShakeResult>().award.data().isEmpty());
}

// A network failure reaches the block as NO with the fixed text; the want
// mark closes the progress HUD first.
TEST_F(HomeApiTest, TransportFailurePassesTheFixedText) {
  signIn();
  int dismissed = 0;
  // Counting dismissals shows that of the two failing calls only the want mark closes the HUD.
  ProgressHud::setDismissHandler([&] { ++dismissed; });
  const quint16 port = server->port();
  server.reset();  // nothing listens on the port any more
  // The base URL still points at the freed port, so both calls fail at the transport instead of
  // getting a reply.
  ServerSettings::shared().setBaseURL(QStringLiteral("http://127.0.0.1:%1").arg(port));

  ModelOutcome list, want;
  model().queryAdvListWithPagecount("10", "", "", list.block());
  model().IwangtWithAdvId("1001", "10001", "s", want.block());
  ASSERT_TRUE(list.wait());
  ASSERT_TRUE(want.wait());
  for (const ModelOutcome* o : {&list, &want}) {
    EXPECT_FALSE(o->ok);
    EXPECT_EQ(o->msg, BaseAPI::kNetworkFailureText);
    EXPECT_FALSE(o->hasData());
  }
  EXPECT_EQ(dismissed, 1);
  // The handler is reset because it captures a local of this test by reference.
  ProgressHud::setDismissHandler({});
}

// Listed fields: a missing one stays missing, one that does not decrypt keeps
// the text received.
TEST_F(HomeApiTest, ListedFieldsMissingOrUndecryptable) {
  // Only the second item's advid is encrypted, and the first item has no imgpath.
  script("/wlp/moprize_618/queryAdvList.do",
         {{"status", "0"},
          {"data", QVariantList{QVariantMap{{"advid", "plain-text"}, {"advname", "甲"}},
                                QVariantMap{{"advid", enc("7", kQueryAdvList)}}}}});
  ModelOutcome o;
  model().queryAdvListWithPagecount("10", "", "", o.block());
  ASSERT_TRUE(o.wait());
  ASSERT_TRUE(o.ok);
  ASSERT_EQ(o.list().size(), 2);
  EXPECT_EQ(o.list()[0].toMap().value("advid"), "plain-text");
  // A field missing from the reply is not added as an empty value.
  EXPECT_FALSE(o.list()[0].toMap().contains("imgpath"));
  EXPECT_EQ(o.list()[1].toMap().value("advid"), "7");
}

// Signed out, the ad list still goes out: its token over the empty sign and
// the empty account id. Signed in, the header carries the sign while the
// token still uses the empty one (the sandbox checks the token).
TEST_F(HomeApiTest, EmptySignEndpointsAndImgType) {
  ModelOutcome guest;
  // Signed out, wlpUserId goes out empty.
  model().queryAdvListWithPagecount("10", "", "", guest.block());
  ASSERT_TRUE(guest.wait());
  EXPECT_TRUE(guest.ok);
  EXPECT_EQ(lastRequest("/wlp/moprize_618/queryAdvList.do").params.value("wlpUserId"), "");

  signIn();
  const struct {
    double height;
    const char* imgtype;
  } screens[] = {{480, "2"}, {567, "2"}, {568, "3"}, {667, "3"}};
  for (const auto& s : screens) {
    MainScreen::setBounds(QSizeF(320, s.height));
    ModelOutcome o;
    model().queryAdvListWithPagecount("10", "", "", o.block());
    ASSERT_TRUE(o.wait());
    EXPECT_TRUE(o.ok);
    const HttpRequest request = lastRequest("/wlp/moprize_618/queryAdvList.do");
    EXPECT_EQ(request.params.value("imgtype"), s.imgtype) << s.height;
    EXPECT_EQ(request.params.value("pages"), "0");
    EXPECT_EQ(request.params.value("wlpUserId"), "10001");
    // The wlp-server header begins with the signed-in user's sign.
    EXPECT_TRUE(
        request.header("wlp-server").startsWith(UserInfoItem::sharedUser().sign().toUtf8()));
  }

  ModelOutcome prize, gamble;
  model().queryAdvPrizeDetail2WithPrizeid("10011", false, prize.block());
  ASSERT_TRUE(prize.wait());
  // Without the gamble flag no flag parameter is sent at all; with it, flag is "1".
  EXPECT_FALSE(lastRequest("/wlp/moprize_618/queryAdvPrizeDetail2.do").params.contains("flag"));
  model().queryAdvPrizeDetail2WithPrizeid("10011", true, gamble.block());
  ASSERT_TRUE(gamble.wait());
  EXPECT_EQ(lastRequest("/wlp/moprize_618/queryAdvPrizeDetail2.do").params.value("flag"), "1");
}

// A signed-in request with a sign the server no longer accepts gets its
// failure reply; an empty block is never called and nothing breaks.
TEST_F(HomeApiTest, StaleSignFailsAndEmptyBlocksAreSafe) {
  signIn();
  UserInfoItem::sharedUser().setSign("STALE");
  ModelOutcome o;
  model().getShakeDataWithAdvid("1001", "", o.block());
  ASSERT_TRUE(o.wait());
  EXPECT_TRUE(o.ok);  // "1" is not "2": the shake flow shows the server's answer
  // The server's refusal reaches the result as its message rather than as a failure.
  EXPECT_EQ(o.as<ShakeResult>().message, kSandboxSignedElsewhereText);
  ModelOutcome points;
  model().getAccountPoints(points.block());
  ASSERT_TRUE(points.wait());
  EXPECT_FALSE(points.ok);
  EXPECT_EQ(points.msg, kSandboxSignedElsewhereText);

  // The requests so far are counted, because the two empty-block calls below must still reach the
  // server.
  const int before = int(server->received().size());
  model().queryAdvType({});
  model().getShakeDataWithAdvid("1001", "", {});
  ASSERT_TRUE(sandboxWaitUntil([&] { return server->received().size() >= before + 2; }));
  // Draining the main queue runs whatever completion work the empty-block calls queued.
  MainQueue::main().drain();
}

// The records on their own: the shake record decrypts the won position and
// id with its key; without a key it is filled from nothing.
TEST(HomeRecords, ShakeRecordDecryptsWithItsKey) {
  // winprize and winprizeid are encrypted with this key, and the other fields are plain.
  const QString key = QStringLiteral("98u9UJlq");
  const QVariantMap reply{
      {"status", "0"},
      {"shakestyle", "2"},
      {"winprize", *FLEncrypt::desEncrypt("2", key)},
      {"winprizeid", *FLEncrypt::desEncrypt("10012", key)},
      {"remaincount", "1"},
      {"allpoints", 1290},
      {"data",
       QVariantList{
           QVariantMap{{"tuntablename", "10摇币"}, {"advtype", "1"}},
           QVariantMap{{"tuntablename", "礼品"}, {"advtype", "3"}, {"tuntablenameMom", "x1"}}}}};
  const auto shake = ShakeAdvModel::initWithDic(reply, key);
  EXPECT_EQ(shake.winprize(), "2");
  EXPECT_EQ(shake.winprizeid(), "10012");
  // allpoints keeps its numeric type rather than becoming text.
  EXPECT_EQ(shake.allpoints(), QVariant(1290));
  // The decrypted position 2 is index 1, the second award.
  ASSERT_EQ(shake.wonAwardIndex(), 1);
  EXPECT_EQ(shake.data()[1].tuntablename(), "礼品");
  EXPECT_EQ(shake.data()[1].tuntablenameMom(), "x1");
  // status belongs to the reply, not to the record's attributes.
  EXPECT_FALSE(shake.getDictionaryByAttributes().contains("status"));

  // With the wrong key, winprize keeps its cipher text and names no award.
  const auto wrongKey = ShakeAdvModel::initWithDic(reply, "xxxxxxxx");
  EXPECT_NE(wrongKey.winprize(), "2");  // kept as received
  EXPECT_FALSE(wrongKey.wonAwardIndex().has_value());

  // Without a key, winprize stays unset, while data is set but empty.
  const auto noKey = ShakeAdvModel::initWithDic(reply, QString());
  EXPECT_FALSE(noKey.isSet("winprize"));
  EXPECT_TRUE(noKey.isSet("data"));
  EXPECT_TRUE(noKey.data().isEmpty());

  // A null data leaves data unset, while a missing data sets it to an empty list.
  QVariantMap nullData = reply;
  nullData.insert("data", QVariant::fromValue(nullptr));
  EXPECT_FALSE(ShakeAdvModel::initWithDic(nullData, key).isSet("data"));
  QVariantMap noData = reply;
  noData.remove("data");
  const auto empty = ShakeAdvModel::initWithDic(noData, key);
  EXPECT_TRUE(empty.isSet("data"));
  EXPECT_TRUE(empty.data().isEmpty());
}

TEST(HomeRecords, DetailAwardsNeedTheKey) {
  const QString key = QStringLiteral("nRjWUwnu");
  const QVariantMap item{
      {"advid", "1001"},
      {"small", QVariantList{QVariantMap{{"prizeid", *FLEncrypt::desEncrypt("10011", key)},
                                         {"prizename", "代金券"}}}}};
  // With the key the award's prizeid decrypts. Without one, initWithDataDic still makes the award
  // but leaves its prizename unset.
  EXPECT_EQ(AdvDetailModel::initWithDic(item, key).awards().value(0).prizeid(), "10011");
  const auto unkeyed = AdvDetailModel::initWithDataDic(item);
  ASSERT_EQ(unkeyed.awards().size(), 1);
  EXPECT_FALSE(unkeyed.awards()[0].isSet("prizename"));
  // An item with no small list gives no awards.
  EXPECT_TRUE(AdvDetailModel::initWithDic({{"advid", "1"}}, key).awards().isEmpty());
}
