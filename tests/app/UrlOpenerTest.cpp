/*
 * Checks which links UrlOpener passes to its handler. http and https links with a host and tel
 * numbers go through, telprompt is rewritten to tel, and any other scheme, malformed number,
 * hostless or relative URL is refused without calling the handler. A capturing handler records
 * each URL it gets, and open's result follows what the handler returns.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "platform/UrlOpener.h"

TEST(UrlOpenerTest, OpensOnlyWebAndPhoneLinks) {
  QList<QUrl> opened;
  UrlOpener::setHandler([&](const QUrl& url) {
    opened << url;
    return true;
  });
  struct Case {
    const char* url;
    const char* opens;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://example.com/a?b=1", "http://example.com/a?b=1"},
      {"HTTPS://example.com/", "HTTPS://example.com/"},
      {"tel:13800138000", "tel:13800138000"},
      {"telprompt:400-800-1234", "tel:400-800-1234"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"itms-apps://itunes.example.com/app", nullptr},
      {"smb://server/share", nullptr},
      {"tel:123;rm -rf", nullptr},
      {"tel:", nullptr},
      {"http:///no-host", nullptr},
      {"", nullptr},
      {"/relative/path", nullptr},
  };
  for (const Case& c : cases) {
    opened.clear();
    const bool ok = UrlOpener::open(QUrl(c.url));
    // open reports success exactly when the case expects a URL to be opened.
    EXPECT_EQ(ok, c.opens != nullptr) << c.url;
    if (c.opens) {
      // Asserted so first() below never runs on an empty list, and so two calls would fail.
      ASSERT_EQ(opened.size(), 1) << c.url;
      EXPECT_EQ(opened.first(), QUrl(c.opens)) << c.url;
    } else {
      EXPECT_TRUE(opened.isEmpty()) << c.url;
    }
  }
  // A handler that fails reports it.
  UrlOpener::setHandler([](const QUrl&) { return false; });
  EXPECT_FALSE(UrlOpener::open(QUrl("https://example.com")));
  // Clears the handler so no later test reaches this test's handler.
  UrlOpener::setHandler({});
}
