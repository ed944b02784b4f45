// Comments on ads: the list, page by page, and posting a comment or a reply.
// The comment module answers with "result" and "message". Ad "1003" carries
// 120 comments so that lists can page past their first hundred. What is kept
// is bounded: comments on the ads there are only, a text of at most
// kMaxLength characters, at most kMaxPerAd comments on an ad and kMaxReplies
// replies in a thread (the oldest go first), and a page of the list holds at
// most kMaxPage comments, so it stays small whatever was posted.
#include <QtMath>
#include <algorithm>

#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

constexpr qsizetype kMaxLength = 500;
constexpr qsizetype kMaxPerAd = 2000;
constexpr qsizetype kMaxReplies = 20;
constexpr int kMaxPage = 100;

QVariantMap allComments(SandboxServer& server) {
  QVariantMap& state = server.state();
  if (!state.contains("comments")) {
    QVariantMap comments = server.sampleData("comments/comments.json").toMap();
    QVariantList many;
    for (int i = 1; i <= 120; ++i)
      many.append(
          QVariantMap{{"sendUserMap", QVariantMap{{"headImg", QVariant()},
                                                  {"nickname", QStringLiteral("用户%1").arg(i)},
                                                  {"phone", "136****0000"}}},
                      {"userId", QString::number(30000 + i)},
                      {"commentsId", QStringLiteral("M%1").arg(i)},
                      {"commentsParentId", ""},
                      {"commentsContent", QStringLiteral("第%1条评论:活动不错,继续摇!").arg(i)},
                      {"commentsList", QVariantList{}}});
    comments.insert("1003", many);
    state.insert("comments", comments);
  }
  return state.value("comments").toMap();
}

QVariantMap reply(const QString& code, const QString& message, const QVariant& result = {}) {
  QVariantMap out{{"code", code}, {"message", message}};
  if (result.isValid()) out.insert("result", result);
  return out;
}

HttpResponse list(SandboxRequest& r) {
  const QVariantList comments = allComments(r.server).value(r.value("advId")).toList();
  bool indexOk = false, sizeOk = false;
  const int index = r.value("pageindex").toInt(&indexOk);
  const int asked = r.value("pageSize").toInt(&sizeOk);
  if (!indexOk || !sizeOk || index < 0 || asked <= 0)
    return SandboxServer::json(reply("FAIL", "分页参数错误"));
  // A page holds at most kMaxPage comments, whatever size is asked.
  const int size = qMin(asked, kMaxPage);
  return SandboxServer::json(
      reply("SUCCESS", "查询成功",
            QVariantMap{{"pageContent", comments.mid(qsizetype(index) * size, size)},
                        {"pageCount", int(qCeil(double(comments.size()) / size))}}));
}

QVariantMap userMap(SandboxServer& server, const QString& accountId) {
  const QVariantMap* user = SandboxUsers::of(server).byAccountId(accountId);
  if (!user) return {};
  const QString phone = user->value("phoneaccount").toString();
  return {{"headImg", user->value("headportrait")},
          {"nickname", user->value("nickname")},
          {"phone", phone.left(3) + "****" + phone.mid(7)}};
}

// The user replied to: a sample account, else the author of a comment on the
// same ad (the generated comments' authors have no account).
QVariantMap atUserMap(SandboxServer& server, const QVariantList& comments, const QString& userId) {
  QVariantMap known = userMap(server, userId);
  if (!known.isEmpty() || userId.isEmpty()) return known;
  for (const QVariant& c : comments) {
    const QVariantMap comment = c.toMap();
    if (comment.value("userId").toString() == userId) {
      const QVariantMap author = comment.value("sendUserMap").toMap();
      return {{"nickname", author.value("nickname")}, {"phone", author.value("phone")}};
    }
  }
  return {};
}

HttpResponse add(SandboxRequest& r) {
  const auto check = sandboxRequireUser(r);
  if (check.failure) return *check.failure;
  const QString content = r.value("commentsContent").trimmed();
  if (content.isEmpty()) return SandboxServer::json(reply("FAIL", "评论内容不能为空"));
  if (content.size() > kMaxLength)
    return SandboxServer::json(
        reply("FAIL", QStringLiteral("评论内容不能超过%1个字").arg(kMaxLength)));
  const QVariantList ads = r.server.sampleData("home/ads.json").toList();
  if (std::none_of(ads.begin(), ads.end(), [&r](const QVariant& ad) {
        return ad.toMap().value("advid").toString() == r.value("advId");
      }))
    return SandboxServer::json(reply("FAIL", "评论的活动不存在"));
  QVariantMap all = allComments(r.server);
  QVariantList comments = all.value(r.value("advId")).toList();
  const QString author = r.value("accountId");
  const QString parent = r.value("commentsParentId");

  if (parent.isEmpty()) {
    const int n = r.server.state().value("commentCounter", 0).toInt() + 1;
    r.server.state().insert("commentCounter", n);
    comments.prepend(QVariantMap{{"sendUserMap", userMap(r.server, author)},
                                 {"userId", author},
                                 {"commentsId", QStringLiteral("N%1").arg(n)},
                                 {"commentsParentId", ""},
                                 {"commentsContent", content},
                                 {"commentsList", QVariantList{}}});
    while (comments.size() > kMaxPerAd)
      comments.removeLast();
  } else {
    // A reply joins the thread of its first comment.
    const QString thread =
        r.value("commentSuperParentId").isEmpty() ? parent : r.value("commentSuperParentId");
    int at = -1;
    for (int i = 0; i < comments.size() && at < 0; ++i)
      if (comments[i].toMap().value("commentsId").toString() == thread ||
          comments[i].toMap().value("commentsId").toString() == parent)
        at = i;
    if (at < 0) return SandboxServer::json(reply("FAIL", "回复的评论不存在"));
    QVariantMap comment = comments[at].toMap();
    QVariantList replies = comment.value("commentsList").toList();
    const QVariantMap atUser = atUserMap(r.server, comments, r.value("atUserId"));
    replies.append(QVariantMap{{"sendUserMap", userMap(r.server, author)},
                               {"atUserMap", atUser.isEmpty() ? QVariant() : QVariant(atUser)},
                               {"commentsType", QVariant()},
                               {"commentsContent", content}});
    while (replies.size() > kMaxReplies)
      replies.removeFirst();
    comment.insert("commentsList", replies);
    comments[at] = comment;
  }
  all.insert(r.value("advId"), comments);
  r.server.state().insert("comments", all);
  return SandboxServer::json(reply("SUCCESS", "评论成功"));
}

}  // namespace

void registerCommentRoutes(SandboxServer& server) {
  // Anyone may read; the token is made over the empty sign.
  server.addEndpoint({.area = "comments",
                      .path = "wlp/comment_618/list.do",
                      .encrypted = {"advId"},
                      .sign = SandboxSign::Empty,
                      .method = "GET"},
                     list);
  server.addEndpoint({.area = "comments",
                      .path = "wlp/comment_618/add.do",
                      .encrypted = {"advId", "accountId"},
                      .sign = SandboxSign::User},
                     add);
}
