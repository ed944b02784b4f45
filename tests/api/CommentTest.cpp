/*
 * Checks the comment list and comment posting of UserPrizeModel against the prize sandbox server.
 * The fixture's list and add helpers call the shared model and copy what its callback passes into
 * a Result. They then wait until the callback count moves before returning, so each test reads a
 * finished answer. The tests compare the page, message and status with the sandbox's data and look
 * at the last request the server received.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "PrizeTestSupport.h"
#include "api/UserPrizeModel.h"

namespace {

class CommentTest : public PrizeSandboxTest {
 protected:
  // Holds everything one callback delivered: the page or the answered flag, the message, the
  // status converted to bool, and how many times the callback ran, which is the counter waitFor
  // watches.
  struct Result {
    AdCommentPage page;
    bool answered = false;
    QString msg;
    bool ok = false;
    int calls = 0;
  };
  // Asks for one page of an ad's comments and waits for the callback before returning, so the copy
  // the caller reads is already filled.
  Result list(const QString& advid, const QString& index, const QString& size) {
    Result r;
    UserPrizeModel::shareModel().queryCommentListWithAdvid(
        advid, index, size, [&r](const AdCommentPage& page, const QString& m, ResultStatus k) {
          r.page = page;
          r.msg = m;
          r.ok = k;
          ++r.calls;
        });
    EXPECT_TRUE(waitFor(r.calls));
    return r;
  }
  // Posts on ad 1001. at, parent and super go out as atUserId, commentsParentId and
  // commentSuperParentId, and all three are empty for a fresh comment.
  Result add(const QString& at, const QString& parent, const QString& super, const QString& text) {
    Result r;
    UserPrizeModel::shareModel().addCommentWithAdvid(
        "1001", at, parent, super, text, [&r](bool answered, const QString& m, ResultStatus k) {
          r.answered = answered;
          r.msg = m;
          r.ok = k;
          ++r.calls;
        });
    EXPECT_TRUE(waitFor(r.calls));
    return r;
  }
};

// The list sends the page the caller asks for, so it pages past the first 100.
TEST_F(CommentTest, ListPagesAsAsked) {
  struct Case {
    QString index, size;
    int items;
    int pageCount;
    QString firstId;
  };
  // Each case gives the index and size sent, the number of items, the page count and the first id.
  // The sandbox holds 120 comments for ad 1003. Page 1 of size 100 holds the last 20, starting at
  // M101. Page 3 of size 10 starts at M31 (3 × 10 + 1) out of 120 / 10 = 12 pages. Empty index and
  // size behave as page 0 of 100.
  const QList<Case> cases{{"0", "100", 100, 2, "M1"},
                          {"1", "100", 20, 2, "M101"},
                          {"3", "10", 10, 12, "M31"},
                          {"", "", 100, 2, "M1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.index + "/" + c.size).toStdString());
    const Result r = list("1003", c.index, c.size);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.msg, "数据获取成功");
    ASSERT_EQ(r.page.comments.size(), c.items);
    EXPECT_EQ(r.page.comments.first().commentsId, c.firstId);
    EXPECT_EQ(r.page.pageCount, c.pageCount);
    // Only the last request is checked: each case must go out as a GET whose query carries appid
    // 1.
    const HttpRequest& sent = server->received().last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(sent.query)).queryItemValue("appid"), "1");
  }
}

TEST_F(CommentTest, CommentsAndRepliesArrive) {
  // A fresh comment names no target, so each of the three target parameters reads as empty.
  const Result fresh = add("", "", "", "新来的,支持一下!");
  ASSERT_TRUE(fresh.ok);
  EXPECT_EQ(fresh.msg, "评论成功");
  const HttpRequest& sent = server->received().last();
  EXPECT_EQ(sent.params.value("atUserId"), "");
  EXPECT_EQ(sent.params.value("commentsParentId"), "");
  EXPECT_EQ(sent.params.value("commentSuperParentId"), "");

  // This is a reply to comment C1 that names user 10002. Afterwards ad 1001 lists 4 comments,
  // newest first, and the second comment holds 3 replies, the last carrying the replied-to user's
  // nickname.
  const Result reply = add("10002", "C1", "C1", "同意楼上");
  ASSERT_TRUE(reply.ok);
  const QList<AdComment> comments = list("1001", "0", "100").page.comments;
  ASSERT_EQ(comments.size(), 4);
  EXPECT_EQ(comments[0].text, "新来的,支持一下!");
  const QList<AdCommentReply> replies = comments[1].replies;
  ASSERT_EQ(replies.size(), 3);
  EXPECT_EQ(replies.last().atNickName, "幸运星");

  // The module's own refusals are answers that fail with its "message".
  const Result empty = add("", "", "", "  ");
  // A text of spaces counts as empty: the module refuses it before any success.
  EXPECT_FALSE(empty.ok);
  EXPECT_TRUE(empty.answered);
  EXPECT_EQ(empty.msg, "评论内容不能为空");

  // Signed in elsewhere: the server refuses to post.
  UserInfoItem::sharedUser().setSign("old-sign");
  const Result refused = add("", "", "", "还能评论吗");
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.answered);
  // A 500 on the list path is a transport failure: not ok, an empty page, and the fixed network
  // text in place of any server message.
  server->script("/wlp/comment_618/list.do", HttpResponse{500, "text/plain", ""});
  const Result down = list("1001", "0", "100");
  EXPECT_FALSE(down.ok);
  EXPECT_TRUE(down.page.comments.isEmpty());
  EXPECT_EQ(down.msg, "网络错误,请检查网络设置!");
}

}  // namespace
