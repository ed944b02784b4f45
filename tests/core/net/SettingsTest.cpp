/*
 * Tests ServerSettings and ApiEndpoint. ServerSettings reads an INI file holding a server base
 * URL, eight token positions and, for each area, endpoint key pairs. ApiEndpoint builds its URL
 * and keys from the shared settings. Each key entry is a DES key and a token key separated by a
 * space, and either part may be an @area/name reference to the same part of another entry. The
 * tests load temporary files through writeFile, check where the settings file is looked for, and
 * pin down which endpoints in the sample file share keys.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include "core/net/ApiEndpoint.h"
#include "core/net/ServerSettings.h"

namespace {
// Always writes to the same server.ini in the directory and truncates it, so a loop can reuse one
// path. The QFile closes when it goes out of scope, which flushes the text before the path is
// loaded.
QString writeFile(const QTemporaryDir& dir, const QByteArray& text) {
  const QString path = dir.filePath("server.ini");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}
}  // namespace

// Traces the references. y.do takes x.do's DES key "AAAAAAAA" and keeps its own token key "BBB".
// z.do's DES key points at y.do, whose DES key points at x.do, so a chain resolves to its end, and
// z.do's token key is x.do's 128 T's. loop.do refers to itself and must come back invalid rather
// than recurse, and so must a name with no entry.
TEST(ServerSettings, ReadsAreasAndFollowsReferences) {
  QTemporaryDir dir;
  ServerSettings s;
  ASSERT_TRUE(s.load(writeFile(dir,
                               "[server]\nbase_url = http://host:1/\n"
                               "token_positions = 31 0 5 6 7 8 9 10\n"
                               "[a]\nx.do = AAAAAAAA " +
                                   QByteArray(128, 'T') +
                                   "\n"
                                   "y.do = @a/x.do BBB\n"
                                   "[b]\nz.do = @a/y.do @a/x.do\n"
                                   "loop.do = @b/loop.do @b/loop.do\n")));
  // The trailing slash of base_url is dropped.
  EXPECT_EQ(s.baseURL(), "http://host:1");
  EXPECT_EQ(s.tokenPositions(), (FLEncrypt::TokenPositions{31, 0, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(s.keyPair("a", "y.do").desKey, "AAAAAAAA");
  EXPECT_EQ(s.keyPair("a", "y.do").tokenKey, "BBB");
  EXPECT_EQ(s.keyPair("b", "z.do").desKey, "AAAAAAAA");
  EXPECT_EQ(s.keyPair("b", "z.do").tokenKey, QString(128, 'T'));
  EXPECT_FALSE(s.keyPair("b", "loop.do").isValid());
  EXPECT_FALSE(s.keyPair("b", "none.do").isValid());
}

// The rejected lists are seven values, nine values, a value of 32 (31 is allowed, as the first
// test shows), a negative value and non-numbers. The same settings object is reloaded each time,
// so a failed load must not block a later good one.
TEST(ServerSettings, RejectsBadPositionsAndMissingFile) {
  QTemporaryDir dir;
  ServerSettings s;
  EXPECT_FALSE(s.load(dir.filePath("absent.ini")));
  for (const char* positions : {"1 2 3 4 5 6 7", "1 2 3 4 5 6 7 8 9", "1 2 3 4 5 6 7 32",
                                "-1 2 3 4 5 6 7 8", "a b c d e f g h"}) {
    EXPECT_FALSE(s.load(writeFile(
        dir, QByteArray("[server]\nbase_url=http://h\ntoken_positions=") + positions + "\n")))
        << positions;
  }
  // A digit may be taken twice: the positions are the server's to choose.
  ASSERT_TRUE(
      s.load(writeFile(dir, "[server]\nbase_url=http://h\ntoken_positions=3 3 0 31 7 7 1 2\n")));
  EXPECT_EQ(s.tokenPositions(), (FLEncrypt::TokenPositions{3, 3, 0, 31, 7, 7, 1, 2}));
}

// FL_SETTINGS is process-wide, so it is unset before the fallback to sampleFile is checked. Both
// "--settings path" as two arguments and "--settings=path" count, and either one beats the
// environment.
TEST(ServerSettings, CommandLineThenEnvironmentThenSample) {
  qputenv("FL_SETTINGS", "/env/server.ini");
  EXPECT_EQ(ServerSettings::locate({"app", "--settings", "/cli/server.ini"}), "/cli/server.ini");
  EXPECT_EQ(ServerSettings::locate({"app", "--settings=/cli2.ini"}), "/cli2.ini");
  EXPECT_EQ(ServerSettings::locate({"app"}), "/env/server.ini");
  qunsetenv("FL_SETTINGS");
  EXPECT_EQ(ServerSettings::locate({"app"}), ServerSettings::sampleFile());

  ServerSettings s;
  // With FL_SETTINGS unset, loadForArguments loads the sample file and FL_SERVER_URL replaces its
  // base URL. The URL is taken at load time, since it still holds after the variable is unset, and
  // its trailing slash is trimmed too.
  qputenv("FL_SERVER_URL", "http://127.0.0.1:5555/");
  EXPECT_TRUE(s.loadForArguments({"app"}));
  qunsetenv("FL_SERVER_URL");
  EXPECT_EQ(s.baseURL(), "http://127.0.0.1:5555");
}

// The sample file has the right shape, and endpoints share keys exactly where
// the server agreement says they do.
TEST(ServerSettings, SampleFileShapeAndSharing) {
  ServerSettings s;
  // The error text is printed if the sample file fails to load.
  ASSERT_TRUE(s.load(ServerSettings::sampleFile())) << s.error().toStdString();
  EXPECT_TRUE(ServerSettings::validPositions(s.tokenPositions()));

  auto des = [&](const char* a, const char* n) { return s.keyPair(a, n).desKey; };
  auto tok = [&](const char* a, const char* n) { return s.keyPair(a, n).tokenKey; };
  // Each listed area must have entries in the sample. Each entry must resolve to an 8-character
  // DES key and a 128-character token key, which also shows that every reference in those areas
  // resolves.
  for (const char* area : {"core", "home", "deal", "rooms", "prizes", "comments", "user", "orders",
                           "tasks", "rank", "wallet", "about", "exchange", "feedback"}) {
    QSettings ini(ServerSettings::sampleFile(), QSettings::IniFormat);
    ini.beginGroup(area);
    ASSERT_FALSE(ini.childKeys().isEmpty()) << area;
    for (const QString& name : ini.childKeys()) {
      const EndpointKeyPair pair = s.keyPair(area, name);
      EXPECT_EQ(pair.desKey.size(), 8) << area << "/" << name.toStdString();
      EXPECT_EQ(pair.tokenKey.size(), 128) << area << "/" << name.toStdString();
    }
  }
  // Shared pairs.
  EXPECT_EQ(s.keyPair("home", "queryCollectAdvList.do").desKey, des("home", "queryAdvList.do"));
  EXPECT_EQ(tok("home", "queryCollectAdvList.do"), tok("home", "queryAdvList.do"));
  EXPECT_EQ(des("home", "add.do"), des("core", "queryNotify.do"));
  EXPECT_EQ(tok("home", "add.do"), tok("core", "queryNotify.do"));
  EXPECT_EQ(des("user", "registerForTaiwan.do"), des("user", "register.do"));
  EXPECT_EQ(tok("user", "registerForTaiwan.do"), tok("user", "register.do"));
  EXPECT_EQ(des("feedback", "saveFeedbackForUnLogin.do"), des("feedback", "saveFeedback.do"));
  EXPECT_EQ(tok("feedback", "saveFeedbackForUnLogin.do"), tok("feedback", "saveFeedback.do"));
  // Across these two areas only the DES key is compared.
  EXPECT_EQ(des("prizes", "queryPrizeList.do"), des("exchange", "queryPrizeList.do"));
  // Shared token keys with DES keys of their own.
  for (auto [area, name] : {std::pair{"comments", "add.do"}, {"tasks", "queryTaskList.do"}}) {
    EXPECT_EQ(tok(area, name), tok("core", "queryNotify.do")) << name;
    EXPECT_NE(des(area, name), des("core", "queryNotify.do")) << name;
  }
  EXPECT_EQ(tok("tasks", "getTaskPoints.do"), tok("comments", "list.do"));
  EXPECT_NE(des("tasks", "getTaskPoints.do"), des("comments", "list.do"));
  // The unexchanged-prize group: one DES key for three, one token key for four.
  for (const char* n : {"queryAccountUnExchangePrize.do", "queryUnExchangePrizeByUser.do"})
    EXPECT_EQ(des("prizes", n), des("prizes", "queryUnExchangePrize.do")) << n;
  for (const char* n : {"queryAccountUnExchangePrize.do", "queryUnExchangePrizeByUser.do",
                        "queryExpiredExchangePrize.do"})
    EXPECT_EQ(tok("prizes", n), tok("prizes", "queryUnExchangePrize.do")) << n;
  EXPECT_NE(des("prizes", "queryExpiredExchangePrize.do"),
            des("prizes", "queryUnExchangePrize.do"));
  // Rank lists: one DES key for all six, a token key each.
  QSet<QString> rankDes, rankTokens;
  for (const char* n : {"queryintegralRank.do", "queryRichIntegralRank.do",
                        "queryWinningIntegralRank.do", "queryDrawingIntegralRank.do",
                        "queryTradingIntegralRank.do", "queryJuniorIntegralRank.do"}) {
    rankDes.insert(des("rank", n));
    rankTokens.insert(tok("rank", n));
  }
  EXPECT_EQ(rankDes.size(), 1);
  EXPECT_EQ(rankTokens.size(), 6);
}

TEST(ApiEndpoint, UrlAndKeysFromTheSettings) {
  // This changes the process-wide shared settings, which ApiEndpoint reads for both its URL and
  // its keys.
  ServerSettings::shared().load(ServerSettings::sampleFile());
  ServerSettings::shared().setBaseURL("http://h:9/");
  const ApiEndpoint notify{"core", "wlp/basic/", "queryNotify.do", HttpMethod::Get};
  // setBaseURL trims the base's trailing slash. The URL then joins base, path and name with one
  // slash each and does not trim the path, so "wlp/basic/" gives a double slash.
  EXPECT_EQ(notify.url(), "http://h:9/wlp/basic//queryNotify.do");
  const ApiEndpoint iWant{"home", "wlp/iWant_618", "add.do"};
  EXPECT_EQ(iWant.url(), "http://h:9/wlp/iWant_618/add.do");
  // Keys follow area and name, so home/add.do and comments/add.do get the parts the sample file
  // shares with core/queryNotify.do.
  EXPECT_EQ(iWant.keys().desKey, notify.keys().desKey);
  const ApiEndpoint named{"comments", "wlp/comment_618", "add.do", HttpMethod::Post, "add.do"};
  EXPECT_EQ(named.keys().tokenKey, notify.keys().tokenKey);
}
