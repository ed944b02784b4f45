// The comment screen against the sandbox: paging by 10 over the 120-comment
// ad, the "@" reply target, and the send paths.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "CommunityTestSupport.h"
#include "comments/CommentInputBar.h"
#include "comments/CommentVC.h"
#include "comments/ReplyView.h"
#include "comments/TLTagsControl.h"
#include "comments/TalbleCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"

namespace {

class CommentScreenTest : public CommunityScreenTest {
 protected:
  void TearDown() override {
    ProgressHUD::dismiss();
    closeAlerts();
    CommunityScreenTest::TearDown();
  }
  CommentVC* open(const QString& advid) {
    auto* screen = new CommentVC;
    screen->setAdvid(advid);
    screen->setCommentTitle("衣尚坊 春装八折");
    show(screen);
    EXPECT_TRUE(loaded([&] { return !screen->isLoading(); }));
    return screen;
  }
  // Until `done` (a page in, a post taken), then the refresh control's time
  // to close, and the screen settled.
  static bool loaded(const std::function<bool()>& done) {
    if (!Settle::until(done)) return false;
    advance(CommentVC::kRefreshEndDelay);
    return Settle::settle();
  }
  void type(CommentVC* screen, const QString& text) {
    screen->bottomView()->tagsControl()->tagInputField()->setText(text);
  }
  // A tap at a point of the window, as the user's finger gives it: the
  // widget under the point takes it (a field's own line edit natively).
  void tapAt(const QPointF& point) {
    QWidget* target = window->childAt(point.toPoint());
    if (!target) target = window.get();
    const QPoint at = target->mapFrom(window.get(), point.toPoint());
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    advance(0.05);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    advance(0.1);
  }
  // Text typed into the field that has the keyboard, committed as an input
  // method does.
  static void typeText(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no field has the keyboard";
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(focus, &commit);
  }
  QPointF centreOf(const View* view) const {
    return view->convertRect(view->bounds(), window.get()).center();
  }
  // The label in sight whose text is `text`, or nullptr.
  Label* shownLabel(const QString& text) const {
    for (Label* label : window->findChildren<Label*>())
      if (label->text() == text && Touch::isVisibleToUser(label)) return label;
    return nullptr;
  }
  void saveDetail(const QString& name) {
    EXPECT_TRUE(Settle::settle());
    const QString dir = TestEnv::outputDir() + "/detail";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
  }
};

TEST_F(CommentScreenTest, PagesByTenUntilTheLastPage) {
  CommentVC* screen = open("1003");
  EXPECT_EQ(screen->pageCount(), 12);
  EXPECT_EQ(screen->dataArray().size(), 10);
  EXPECT_EQ(lastForm("/wlp/comment_618/list.do").value("pageSize"), "10");
  saveDetail("comments_top");

  for (int page = 1; page < 12; ++page) {
    screen->loadMore();
    ASSERT_TRUE(loaded([&] { return !screen->isLoading(); }));
  }
  EXPECT_EQ(screen->pageIndex(), 11);
  EXPECT_EQ(screen->dataArray().size(), 120);
  const int asked = requestsTo("/wlp/comment_618/list.do");
  screen->loadMore();  // on the last page: only ends the footer
  EXPECT_EQ(requestsTo("/wlp/comment_618/list.do"), asked);
  EXPECT_EQ(screen->dataArray().size(), 120);

  // Live cells stay bounded after scrolling through everything.
  TableView* table = screen->myTableView();
  table->setContentOffset(QPointF(0, table->maximumOffset().y()));
  advance(0.1);
  EXPECT_LT(table->visibleCells().size(), 20);

  screen->refreshFromTop();
  ASSERT_TRUE(until([&] { return !screen->isLoading(); }));
  EXPECT_EQ(screen->pageIndex(), 0);
  EXPECT_EQ(screen->dataArray().size(), 10);
}

TEST_F(CommentScreenTest, ReplyTagTargetsTheCommentAndBackspaceDropsIt) {
  CommentVC* screen = open("1001");
  ASSERT_FALSE(screen->dataArray().isEmpty());
  const TableModel first = screen->dataArray().first().tableModel();
  screen->relpyName("某人", first);
  CommentInputBar* bar = screen->bottomView();
  EXPECT_EQ(bar->tagsControl()->tags(), QStringList{"@某人"});
  EXPECT_EQ(bar->atUserId(), first.userId);
  EXPECT_EQ(bar->commentsParentId(), first.commentsId);
  saveDetail("comments_reply_tag");

  TextField* field = bar->tagsControl()->tagInputField();
  field->setText("ab");
  field->deleteBackward();
  EXPECT_EQ(bar->tagsControl()->tags().size(), 1);  // "a" left: the tag stays
  field->deleteBackward();
  EXPECT_TRUE(bar->tagsControl()->tags().isEmpty());  // emptied: the tag goes
  field->deleteBackward();                            // nothing more to drop
  EXPECT_TRUE(bar->tagsControl()->tags().isEmpty());
  // Dropping the tag keeps the reply target.
  EXPECT_EQ(bar->atUserId(), first.userId);
}

TEST_F(CommentScreenTest, SendPaths) {
  CommentVC* screen = open("1001");
  CommentInputBar* bar = screen->bottomView();

  // Return sends nothing.
  type(screen, "好活动");
  const int before = requestsTo("/wlp/comment_618/add.do");
  bar->tagsControl()->tagInputField()->shouldReturn(bar->tagsControl()->tagInputField());
  EXPECT_EQ(requestsTo("/wlp/comment_618/add.do"), before);
  EXPECT_EQ(bar->commentsContent(), "好活动");

  // Guest: the gate, nothing sent, the text kept.
  int gateCalls = 0;
  screen->setLoginGate([&](ViewController*) {
    ++gateCalls;
    return false;
  });
  bar->replyUser();
  EXPECT_EQ(gateCalls, 1);
  EXPECT_EQ(requestsTo("/wlp/comment_618/add.do"), before);
  EXPECT_EQ(bar->tagsControl()->tagInputField()->text(), "好活动");
  screen->setLoginGate([](ViewController*) { return true; });

  // Accepted: sent once even when tapped twice, then field and text clear.
  bar->replyUser();
  bar->replyUser();
  ASSERT_TRUE(until([&] { return !bar->isPosting(); }));
  EXPECT_EQ(requestsTo("/wlp/comment_618/add.do"), before + 1);
  const QVariantMap form = lastForm("/wlp/comment_618/add.do");
  EXPECT_EQ(form.value("commentsContent"), "好活动");
  EXPECT_EQ(form.value("atUserId"), "");
  EXPECT_EQ(form.value("commentsParentId"), "");
  EXPECT_TRUE(bar->commentsContent().isEmpty());
  EXPECT_TRUE(bar->tagsControl()->tagInputField()->text().isEmpty());

  // Empty after the accepted post: the prompt, no re-post.
  bar->replyUser();
  EXPECT_EQ(alertMessage(), CommentInputBar::kEmptyCommentText);
  EXPECT_EQ(requestsTo("/wlp/comment_618/add.do"), before + 1);
  closeAlerts();

  // Refused ("code" other than SUCCESS): the text stays for another try.
  screen->relpyName("谁",
                    TableModel::fromItem(QVariantMap{{"userId", "1"}, {"commentsId", "NOPE"}}));
  type(screen, "回复一下");
  bar->replyUser();
  ASSERT_TRUE(until([&] { return !bar->isPosting(); }));
  EXPECT_EQ(requestsTo("/wlp/comment_618/add.do"), before + 2);
  EXPECT_EQ(bar->commentsContent(), "回复一下");
  EXPECT_EQ(bar->tagsControl()->tagInputField()->text(), "回复一下");
}

TEST_F(CommentScreenTest, KeyboardFrameMovesTheBar) {
  CommentVC* screen = open("1001");
  CommentInputBar* bar = screen->bottomView();
  bar->keyboardWillChangeFrame(QRectF(0, 400, 375, 267), 0.25, 667);
  advance(0.5);
  EXPECT_DOUBLE_EQ(bar->frame().top(), 400 - CommentInputBar::kHeight);
  bar->keyboardWillChangeFrame(QRectF(0, 667, 375, 267), 0.25, 667);
  advance(0.5);
  EXPECT_DOUBLE_EQ(bar->frame().top(), 667 - CommentInputBar::kHeight);
}

}  // namespace

// Replying to a comment whose author has no sample account (the 120
// generated ones): a tap on the author's name, the text, a tap on send; the
// reply shows under the comment with the author's name after "@".
TEST_F(CommentScreenTest, ReplyToAGeneratedCommentNamesItsAuthor) {
  CommentVC* screen = open("1003");
  TableView* table = screen->myTableView();
  auto* cell = dynamic_cast<TalbleCell*>(table->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  const QString author = cell->nameLabel()->text();
  ASSERT_FALSE(author.isEmpty());
  ASSERT_TRUE(Touch::tap(cell->nameLabel()));
  advance(0.5);
  CommentInputBar* bar = screen->bottomView();
  EXPECT_EQ(bar->tagsControl()->tags(), QStringList{"@" + author});
  type(screen, "同感");
  ASSERT_TRUE(Touch::tap(bar->replyBtn()));
  ASSERT_TRUE(until([&] { return !bar->isPosting(); }));
  EXPECT_EQ(lastForm("/wlp/comment_618/add.do").value("atUserId"),
            screen->dataArray().first().tableModel().userId);

  screen->refreshFromTop();
  ASSERT_TRUE(loaded([&] { return !screen->isLoading(); }));
  cell = dynamic_cast<TalbleCell*>(table->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->commentView(), nullptr);
  EXPECT_EQ(cell->commentView()->atNameLabel()->text(), "@" + author);
  EXPECT_EQ(cell->commentView()->replyContentLabel()->text(), "同感");
  saveDetail("comments_reply_to_generated");
}

// Writing a comment, then a reply to it, by taps and typing at points of the
// window: each shows in the list as soon as the server took it, without
// leaving the screen.
TEST_F(CommentScreenTest, PostedCommentAndReplyShowAtOnce) {
  CommentVC* screen = open("1001");
  CommentInputBar* bar = screen->bottomView();
  const int listed = requestsTo("/wlp/comment_618/list.do");

  tapAt(centreOf(bar->tagsControl()->tagInputField()));
  typeText("新款什么时候到");
  EXPECT_EQ(bar->commentsContent(), "新款什么时候到");
  tapAt(centreOf(bar->replyBtn()));
  ASSERT_TRUE(loaded([&] { return !bar->isPosting() && !screen->isLoading(); }));
  EXPECT_GT(requestsTo("/wlp/comment_618/list.do"), listed);
  // The new comment leads the list, in sight.
  Label* comment = shownLabel("新款什么时候到");
  ASSERT_NE(comment, nullptr) << "the posted comment does not show";
  auto* cell = dynamic_cast<TalbleCell*>(screen->myTableView()->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->introLabel(), comment);
  EXPECT_TRUE(bar->tagsControl()->tagInputField()->text().isEmpty());
  render("comment_posted");

  // A reply to it through its "回复" button (the success mark still up: it
  // lets the touches through).
  tapAt(centreOf(cell->replyBtn()));
  EXPECT_EQ(bar->tagsControl()->tags(), QStringList{"@" + cell->nameLabel()->text()});
  tapAt(centreOf(bar->tagsControl()->tagInputField()));
  typeText("下周就到");
  tapAt(centreOf(bar->replyBtn()));
  ASSERT_TRUE(loaded([&] { return !bar->isPosting() && !screen->isLoading(); }));
  Label* reply = shownLabel("下周就到");
  ASSERT_NE(reply, nullptr) << "the posted reply does not show";
  cell = dynamic_cast<TalbleCell*>(screen->myTableView()->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->introLabel()->text(), "新款什么时候到");
  ASSERT_NE(cell->commentView(), nullptr);
  EXPECT_EQ(cell->commentView()->replyContentLabel(), reply);
  render("reply_posted");
}
