/*
 * Checks AnnouncementModel::fromReply against a table of replies, from no reply at all to a full
 * one. Each case says whether an announcement should come back and, if so, its creation time and
 * detail text.
 */
#include <gtest/gtest.h>

#include "api/AnnouncementModel.h"

// The reply shapes: only a "SUCCESS" with a result holding a creation time
// gives an announcement; a numeric time reads as its whole decimal text.
TEST(AnnouncementModelTest, ReplyShapes) {
  struct Case {
    const char* name;
    std::optional<QVariantMap> reply;
    std::optional<QString> createtime;  // nothing: no announcement
    QString detail;
  };
  const QVariantMap ok{{"code", "SUCCESS"}};
  // Copies the success code and adds `result`, so the cases differ only in what sits under it.
  auto with = [&](const QVariant& result) {
    QVariantMap r = ok;
    r.insert("result", result);
    return r;
  };
  // The double 1718668800000.0 must read as "1718668800000", with no exponent or fraction, and a
  // missing detail must read as "".
  const Case cases[] = {
      {"nothing", std::nullopt, std::nullopt, {}},
      {"failure code", QVariantMap{{"code", "FAIL"}}, std::nullopt, {}},
      {"null result", with(QVariant()), std::nullopt, {}},
      {"result not a dictionary", with("text"), std::nullopt, {}},
      {"no createtime", with(QVariantMap{{"detail", "x"}}), std::nullopt, {}},
      {"null createtime", with(QVariantMap{{"createtime", QVariant()}}), std::nullopt, {}},
      {"millisecond number",
       with(QVariantMap{{"detail", "升级维护"}, {"createtime", 1718668800000.0}}), "1718668800000",
       "升级维护"},
      {"text time", with(QVariantMap{{"detail", "旧公告"}, {"createtime", "1600000000000"}}),
       "1600000000000", "旧公告"},
      {"no detail", with(QVariantMap{{"createtime", "1"}}), "1", ""},
  };
  for (const Case& c : cases) {
    const auto a = AnnouncementModel::fromReply(c.reply);
    // ASSERT rather than EXPECT: if an announcement came back where none was expected, the
    // dereference of the empty createtime below would be invalid.
    ASSERT_EQ(a.has_value(), c.createtime.has_value()) << c.name;
    if (!a) continue;
    EXPECT_EQ(a->createtime, *c.createtime) << c.name;
    EXPECT_EQ(a->detail, c.detail) << c.name;
  }
}
