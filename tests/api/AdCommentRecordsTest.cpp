// The comment list's reply made into comments: nulls kept apart from empty
// texts, reply kinds, and the page shapes the module may send.
#include <gtest/gtest.h>

#include "api/AdCommentRecords.h"

namespace {

// A QVariant holding nullptr, the form a JSON null takes in these maps, used wherever the server
// would send null.
const QVariant kNull = QVariant::fromValue(nullptr);

// The reply's commentsType is null, which the tests below show reads as a user's reply; tests
// remove or replace the key to reach the other kinds.
QVariantMap userReply(const QString& from, const QString& to, const QString& text) {
  return {{"sendUserMap", QVariantMap{{"nickname", from}, {"phone", "138****0000"}}},
          {"atUserMap", QVariantMap{{"nickname", to}, {"phone", "139****0000"}}},
          {"commentsType", kNull},
          {"commentsContent", text}};
}
// The nickname can be given as kNull to make the shown name fall back to the phone.
QVariantMap comment(const QVariantList& replies, const QVariant& nickname = "小王") {
  return {{"sendUserMap",
           QVariantMap{
               {"headImg", "http://x/h.png"}, {"nickname", nickname}, {"phone", "137****1111"}}},
          {"userId", 10001},
          {"commentsId", "C1"},
          {"commentsParentId", kNull},
          {"commentsContent", "活动不错"},
          {"commentsList", replies}};
}

TEST(AdCommentRecords, NullsStayApartFromTexts) {
  // A null nickname leaves `name` empty rather than "", which is what lets shownName pick the
  // phone instead.
  const AdComment model = AdComment::fromItem(comment({}, kNull));
  EXPECT_FALSE(model.name.has_value());
  EXPECT_EQ(model.shownName(), "137****1111");
  EXPECT_EQ(model.icon, "http://x/h.png");
  EXPECT_EQ(model.commentSuperParentId, "");  // a null parent goes out as ""
  EXPECT_EQ(model.userId, "10001");           // a number reads as decimal text
  QVariantMap textReplies = comment({});
  // A text where a list belongs must give no replies, not one reply per character of "none".
  textReplies.insert("commentsList", "none");
  EXPECT_TRUE(AdComment::fromItem(textReplies).replies.isEmpty());  // no reply per character

  // Null sender and target maps give no nicknames at all, and an official reply shows an empty
  // sender rather than a phone.
  const AdCommentReply official = AdCommentReply::fromItem({{"sendUserMap", kNull},
                                                            {"atUserMap", kNull},
                                                            {"commentsType", "GF"},
                                                            {"commentsContent", "谢谢"}});
  EXPECT_EQ(official.kind, AdCommentReply::Kind::Official);
  EXPECT_FALSE(official.nickName.has_value());
  EXPECT_FALSE(official.atNickName.has_value());
  EXPECT_EQ(official.shownSender(), "");

  QVariantMap missingType = userReply("a", "b", "c");
  missingType.remove("commentsType");
  EXPECT_EQ(AdCommentReply::fromItem(missingType).kind, AdCommentReply::Kind::Other);
  missingType.insert("commentsType", "XX");
  EXPECT_EQ(AdCommentReply::fromItem(missingType).kind, AdCommentReply::Kind::Other);
  // Kinds by commentsType: "GF" is Official, null is User, and a missing key or an unknown code
  // such as "XX" is Other.
  const AdCommentReply user = AdCommentReply::fromItem(userReply("a", "b", "c"));
  EXPECT_EQ(user.kind, AdCommentReply::Kind::User);
  EXPECT_EQ(user.shownTarget(), "b");
}

TEST(AdCommentRecords, PageShapes) {
  // Puts a page under "result", the key fromReply reads the page from.
  auto result = [](const QVariantMap& result) { return QVariantMap{{"result", result}}; };
  struct Case {
    const char* name;
    QVariantMap reply;
    int pageCount;
    int comments;
  };
  // pageCount is read from a number or from numeric text; a missing count reads 0, null or
  // non-list content gives no comments, and a reply without "result" gives an empty page.
  const QList<Case> cases = {
      {"two comments",
       result({{"pageCount", 3}, {"pageContent", QVariantList{comment({}), comment({})}}}), 3, 2},
      {"page count as text", result({{"pageCount", "4"}, {"pageContent", QVariantList{}}}), 4, 0},
      {"null content", result({{"pageCount", 1}, {"pageContent", kNull}}), 1, 0},
      {"content not a list", result({{"pageContent", "none"}}), 0, 0},
      {"no result", QVariantMap{{"code", "FAIL"}, {"message", "出错"}}, 0, 0},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE tags each failure with the case's name, since the loop shares one set of
    // expectations.
    SCOPED_TRACE(c.name);
    const AdCommentPage page = AdCommentPage::fromReply(c.reply);
    EXPECT_EQ(page.pageCount, c.pageCount);
    EXPECT_EQ(page.comments.size(), c.comments);
  }

  // Every reply is kept in order, an unknown kind included (the layout skips it).
  QVariantMap unknown = userReply("x", "y", "z");
  unknown.insert("commentsType", "XX");
  // The unknown reply comes first, so the checks show it keeps its place instead of being dropped.
  const AdCommentPage page = AdCommentPage::fromReply(
      result({{"pageContent", QVariantList{comment({unknown, userReply("甲", "乙", "好")})}}}));
  ASSERT_EQ(page.comments.size(), 1);
  ASSERT_EQ(page.comments[0].replies.size(), 2);
  EXPECT_EQ(page.comments[0].replies[0].kind, AdCommentReply::Kind::Other);
  EXPECT_EQ(page.comments[0].replies[1].commentsContent, "好");
}

}  // namespace
