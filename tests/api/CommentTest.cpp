#include <gtest/gtest.h>

#include <QUrlQuery>

#include "PrizeTestSupport.h"
#include "api/UserPrizeModel.h"

namespace {

class CommentTest : public PrizeSandboxTest {
 protected:
  struct Result {
    QVariantMap reply;
    QString msg;
    bool ok = false;
    int calls = 0;
  };
  Result list(const QString& advid, const QString& index, const QString& size) {
    Result r;
    UserPrizeModel::shareModel().queryCommentListWithAdvid(
        advid, index, size, [&r](const QVariant& d, const QString& m, bool k) {
          r.reply = d.toMap();
          r.msg = m;
          r.ok = k;
          ++r.calls;
        });
    EXPECT_TRUE(waitFor(r.calls));
    return r;
  }
  Result add(const QString& at, const QString& parent, const QString& super, const QString& text) {
    Result r;
    UserPrizeModel::shareModel().addCommentWithAdvid(
        "1001", at, parent, super, text, [&r](const QVariant& d, const QString& m, bool k) {
          r.reply = d.toMap();
          r.msg = m;
          r.ok = k;
          ++r.calls;
        });
    EXPECT_TRUE(waitFor(r.calls));
    return r;
  }
  static QVariantList content(const Result& r) {
    return r.reply.value("result").toMap().value("pageContent").toList();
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
  const QList<Case> cases{{"0", "100", 100, 2, "M1"},
                          {"1", "100", 20, 2, "M101"},
                          {"3", "10", 10, 12, "M31"},
                          {"", "", 100, 2, "M1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.index + "/" + c.size).toStdString());
    const Result r = list("1003", c.index, c.size);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.msg, "数据获取成功");
    ASSERT_EQ(content(r).size(), c.items);
    EXPECT_EQ(content(r).first().toMap().value("commentsId"), c.firstId);
    EXPECT_EQ(r.reply.value("result").toMap().value("pageCount").toInt(), c.pageCount);
    const HttpRequest& sent = server->received().last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(sent.query)).queryItemValue("appid"), "1");
  }
}

TEST_F(CommentTest, CommentsAndRepliesArrive) {
  const Result fresh = add("", "", "", "新来的,支持一下!");
  ASSERT_TRUE(fresh.ok);
  EXPECT_EQ(fresh.reply.value("message"), "评论成功");
  const HttpRequest& sent = server->received().last();
  EXPECT_EQ(sent.params.value("atUserId"), "");
  EXPECT_EQ(sent.params.value("commentsParentId"), "");
  EXPECT_EQ(sent.params.value("commentSuperParentId"), "");

  const Result reply = add("10002", "C1", "C1", "同意楼上");
  ASSERT_TRUE(reply.ok);
  const QVariantList comments = content(list("1001", "0", "100"));
  ASSERT_EQ(comments.size(), 4);
  EXPECT_EQ(comments[0].toMap().value("commentsContent"), "新来的,支持一下!");
  const QVariantList replies = comments[1].toMap().value("commentsList").toList();
  ASSERT_EQ(replies.size(), 3);
  EXPECT_EQ(replies.last().toMap().value("atUserMap").toMap().value("nickname"), "幸运星");

  // The module's own refusals still count as answers; the screen reads "message".
  const Result empty = add("", "", "", "  ");
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.reply.value("message"), "评论内容不能为空");

  // Signed in elsewhere: the server refuses to post.
  UserInfoItem::sharedUser().setSign("old-sign");
  const Result refused = add("", "", "", "还能评论吗");
  EXPECT_EQ(refused.reply.value("msg"), kSandboxSignedElsewhereText);
  server->script("/wlp/comment_618/list.do", HttpResponse{500, "text/plain", ""});
  const Result down = list("1001", "0", "100");
  EXPECT_FALSE(down.ok);
  EXPECT_EQ(down.msg, "网络错误,请检查网络设置!");
}

}  // namespace
