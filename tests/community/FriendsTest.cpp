/*
 * Tests the friends screen. It lists the address book by initial and sends the contacts' numbers
 * to the server to learn which contacts match. In mode 0 it invites by SMS; in mode 1 it gives a
 * prize. Pure tests pin down FLPeopleCell::look and the confirmation texts for each mode and match
 * type. Screen tests run against the test server with a fixed address book and a replaceable SMS
 * sender. They cover the SMS refusal, null user ids, the delayed give request and the address-book
 * access question. Teardown clears alerts, the progress HUD, the shared contacts source and the
 * SMS sender so nothing carries into the next test.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "CommunityTestSupport.h"
#include "community/ContactsAccess.h"
#include "community/FLPeopleCell.h"
#include "community/FLPeoplePickerViewController.h"
#include "community/MyFriendsViewController.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ContactsSource.h"
#include "platform/SmsSender.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"

namespace {

const QString kMatchPath = "/wlp/mouser_618/matchingList.do";
const QString kGivePath = "/wlp/alipay/give.do";

// There is one match record per kind the rows tell apart: WLP, PH, and any other type (VIP here).
const AddressBookMatch kWlp = AddressBookMatch::initWithDataDic(
    QVariantMap{{"userId", "10002"}, {"type", "WLP"}, {"name", "李"}, {"phone", "13900139000"}});
const AddressBookMatch kPh = AddressBookMatch::initWithDataDic(
    QVariantMap{{"userId", "p1"}, {"type", "PH"}, {"name", "王"}, {"phone", "13700137000"}});
const AddressBookMatch kOther = AddressBookMatch::initWithDataDic(
    QVariantMap{{"userId", "x"}, {"type", "VIP"}, {"name", "赵"}, {"phone", "1"}});

// Sends nothing. It records recipients and body and reports Sent synchronously, inside compose
// itself.
class RecordingSms : public SmsSender {
 public:
  bool canSendText() const override { return true; }
  void compose(const QStringList& to, const QString& text, Completion done) override {
    recipients = to;
    body = text;
    done(Result::Sent);
  }
  QStringList recipients;
  QString body;
};

class FriendsTest : public CommunityScreenTest {
 protected:
  void SetUp() override {
    CommunityScreenTest::SetUp();
    // Numbers are stored with dashes and with spaces to exercise digit-only matching, and 陈 has no
    // number at all.
    ContactsSource::setShared(std::make_shared<FixedContactsSource>(QList<Contact>{
        Contact("李", "小明", "李小明", {"139-0013-9000"}),
        Contact("王", "芳", "王芳", {"137 0013 7000"}),
        Contact("张", "伟", "张伟", {"15012345678"}),
        Contact("陈", "", "陈", {}),
    }));
  }
  void TearDown() override {
    closeAlerts();
    ProgressHUD::dismiss();
    ContactsSource::setShared(nullptr);
    SmsSender::setShared(nullptr);
    CommunityScreenTest::TearDown();
  }
  // mode goes into statusPicker, and mode 1 also sets the prize that the give confirmations name.
  // The helper returns only once at least two rows are matched, which means the match reply has
  // arrived and been applied.
  MyFriendsViewController* open(int mode) {
    auto* screen = new MyFriendsViewController;
    screen->statusPicker = mode;
    if (mode == 1) screen->prizeInfo = {{"id", "EX1"}, {"name", "电影票"}};
    // The friends screen is pushed over another, as the prize screens do.
    auto* nav = new BaseNavigationViewController(new ViewController);
    window->setRootViewController(nav);
    nav->pushViewController(screen, false);
    advance(0.1);
    EXPECT_TRUE(Settle::until([&] { return matched(screen->peopleVC()) >= 2; }));
    return screen;
  }
  // Counts matched rows by walking every section and every row.
  static int matched(FLPeoplePickerViewController* list) {
    int n = 0;
    for (int s = 0; s < list->partitionedContacts().size(); ++s)
      for (int r = 0; r < list->partitionedContacts()[s].contacts.size(); ++r)
        n += list->matchAt({s, r}) ? 1 : 0;
    return n;
  }
  // Returns the first row whose family name equals family, or {-1, -1} when no row does.
  static IndexPath find(FLPeoplePickerViewController* list, const QString& family) {
    for (int s = 0; s < list->partitionedContacts().size(); ++s)
      for (int r = 0; r < list->partitionedContacts()[s].contacts.size(); ++r)
        if (list->partitionedContacts()[s].contacts[r].familyName == family) return {s, r};
    return {-1, -1};
  }
};

}  // namespace

// Mode 0: a WLP match shows the badge and info instead of a button, while PH or no match gets the
// invite button. Mode 1: WLP gets a give button with the badge, and PH or no match gets a
// give-and-invite button. In both modes any other type shows only info. matched reflects whether a
// match exists, whatever its type.
TEST(FriendsRowTest, RowsFollowTheModeAndTheMatch) {
  const struct {
    int mode;
    std::optional<AddressBookMatch> match;
    bool badge, button, info;
    QString title;
  } cases[] = {
      {0, std::nullopt, false, true, false, "邀请"},
      {0, kPh, false, true, false, "邀请"},
      {0, kWlp, true, false, true, ""},
      {0, kOther, false, false, true, ""},
      {1, std::nullopt, false, true, false, "赠送并邀请"},
      {1, kPh, false, true, false, "赠送并邀请"},
      {1, kWlp, true, true, false, "赠送"},
      {1, kOther, false, false, true, ""},
  };
  for (const auto& c : cases) {
    const FLPeopleCell::Look look = FLPeopleCell::look(c.mode, c.match);
    const std::string label =
        std::to_string(c.mode) + " " + (c.match ? c.match->type().toStdString() : "none");
    EXPECT_EQ(look.badge, c.badge) << label;
    EXPECT_EQ(look.button, c.button) << label;
    EXPECT_EQ(look.info, c.info) << label;
    // The title is only meaningful, and only checked, when the button shows.
    if (c.button) {
      EXPECT_EQ(look.title, c.title) << label;
    }
    EXPECT_EQ(look.matched, c.match.has_value()) << label;
  }
}

// When there is a match, the name and number in the message come from it. Otherwise they come from
// the contact's family name and first number, kept with its dashes, and empty parentheses appear
// when there is no number. A WLP match in mode 0 and an other-type match in mode 1 give no
// confirmation.
TEST(FriendsRowTest, ConfirmationsByModeAndMatch) {
  using F = FLPeoplePickerViewController;
  const Contact plain("陈", "", "陈", {});
  EXPECT_EQ(F::confirmationFor(0, std::nullopt, plain, "")->message, "邀请“陈()”\n加入蕨光灯");
  EXPECT_EQ(F::confirmationFor(0, kPh, plain, "")->message, "邀请“王(13700137000)”\n加入蕨光灯");
  EXPECT_FALSE(F::confirmationFor(0, kWlp, plain, ""));
  EXPECT_FALSE(F::confirmationFor(1, kOther, plain, ""));
  const auto give = F::confirmationFor(1, kWlp, plain, "电影票");
  ASSERT_TRUE(give);
  EXPECT_EQ(give->message, "奖品“电影票”\n即将赠送给\n李(13900139000)");
  EXPECT_EQ(give->button, "确定赠送");
  EXPECT_EQ(give->action, F::Confirmation::Action::Give);
  EXPECT_EQ(F::confirmationFor(1, kPh, plain, "电影票")->message,
            "奖品“电影票”\n加入蕨光灯\n即将赠送给\n王(13700137000)\n并邀请其加入蕨光灯");
  EXPECT_EQ(F::confirmationFor(1, std::nullopt, Contact("张", "伟", "", {"150-1234-5678"}), "券")
                ->message,
            "奖品“券”\n即将赠送给\n张(150-1234-5678)\n并邀请其加入蕨光灯");
}

// Contacts by initial; each regrouping asks the server, and numbers stored
// with dashes or spaces match by their digits; one without a number never
// matches and is sent with "".
TEST_F(FriendsTest, FriendsModeMatchesTheAddressBook) {
  MyFriendsViewController* screen = open(0);
  FLPeoplePickerViewController* list = screen->peopleVC();
  EXPECT_EQ(screen->title(), "我的好友");
  EXPECT_EQ(list->infoLabel()->text(), "温馨提示：成功邀请朋友将获得丰厚摇币奖励！");
  QStringList titles;
  for (const ContactSection& s : list->partitionedContacts())
    titles << s.title;
  EXPECT_EQ(titles, (QStringList{"C", "L", "W", "Z"}));
  // The checks read the raw request string, so they also depend on the serializer writing a space
  // after each colon.
  EXPECT_GE(requestsTo(kMatchPath), 1);
  const QString request = lastForm(kMatchPath).value("request").toString();
  EXPECT_TRUE(request.contains("\"phone\": \"\"")) << request.toStdString();
  EXPECT_TRUE(request.contains("\"phone\": \"13900139000\""));

  const IndexPath li = find(list, "李");
  EXPECT_EQ(list->matchAt(li)->type(), "WLP");
  EXPECT_EQ(list->matchAt(find(list, "王"))->type(), "PH");
  EXPECT_FALSE(list->matchAt(find(list, "陈")));
  // A WLP row in mode 0 shows its badge image, hides its button and stays enabled.
  auto* cell = dynamic_cast<FLPeopleCell*>(list->tableView()->cellForRow(li));
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->imgView()->isHidden());
  EXPECT_TRUE(cell->btn()->isHidden());
  EXPECT_TRUE(cell->isContactEnabled());
  // A contact without a number is listed in grey (it still offers its button).
  auto* chen = dynamic_cast<FLPeopleCell*>(list->tableView()->cellForRow(find(list, "陈")));
  ASSERT_NE(chen, nullptr);
  EXPECT_FALSE(chen->isContactEnabled());
  EXPECT_EQ(chen->nameLabel()->textColor(), UIColorHexBinary::secondaryTextGrayColor());
  EXPECT_NE(cell->nameLabel()->textColor(), chen->nameLabel()->textColor());
  EXPECT_FALSE(chen->btn()->isHidden());
  render("friends");

  // The desktop sends no SMS; a sender that can says how it went.
  list->sendSMSWithPhone("13700137000", "王");
  EXPECT_EQ(alertMessage(), "该设备不支持短信功能");
  closeAlerts();
  auto sms = std::make_shared<RecordingSms>();
  SmsSender::setShared(sms);
  // Tapping the row's button first shows the confirmation. Its first button sends the SMS, and
  // RecordingSms's immediate Sent produces the success alert.
  list->didSelectedWithCellBtn(find(list, "王"));
  EXPECT_EQ(alertMessage(), "邀请“王(13700137000)”\n加入蕨光灯");
  FLAlertView::alertsOnScreen().last()->buttons().first()->sendActionsForControlEvents(
      Button::TouchUpInside);
  EXPECT_EQ(sms->recipients, QStringList{"13700137000"});
  EXPECT_TRUE(sms->body.startsWith("王,我发现一个蕨光灯"));
  EXPECT_EQ(alertMessage(), "发送成功");
}

// The desktop's sender sends nothing, so every invitation ends in the
// refusal; the README's list of what the desktop build does not do says so.
TEST(FriendsSmsTest, DesktopRefusalIsInTheReadme) {
  EXPECT_FALSE(NoSmsSender().canSendText());
  const QString source = qEnvironmentVariable("FL_SOURCE_DIR");
  // Outside ctest the variable is unset, so the README part is skipped rather than failed.
  if (source.isEmpty()) GTEST_SKIP() << "FL_SOURCE_DIR is not set (ctest sets it)";
  QFile readme(source + "/README.md");
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  const qsizetype from = text.indexOf("## What the desktop build does not do");
  ASSERT_GE(from, 0);
  // The section runs from its heading to the next level-two heading. When no later heading exists,
  // indexOf gives -1, the length goes negative, and mid returns the rest of the text.
  const QString list = text.mid(from, text.indexOf("\n## ", from + 1) - from);
  EXPECT_TRUE(list.contains("该设备不支持短信功能")) << list.toStdString();
}

// Match entries whose "userId" is null leave their contacts unmatched.
TEST_F(FriendsTest, MatchEntriesWithoutUserIdStayUnmatched) {
  // The scripted reply holds one WLP entry for 李's number but with a null userId.
  server().script(kMatchPath,
                  SandboxServer::json(QVariantMap{
                      {"status", "0"},
                      {"result", QVariantList{QVariantMap{{"userId", QVariant()},
                                                          {"type", "WLP"},
                                                          {"name", "李"},
                                                          {"phone", "13900139000"}}}}}));
  // open() is not used here because it waits for two matches, which this reply never provides.
  auto* screen = new MyFriendsViewController;
  window->setRootViewController(new BaseNavigationViewController(screen));
  advance(0.1);
  settle(kMatchPath, 2);
  EXPECT_EQ(matched(screen->peopleVC()), 0);
}

// The give mode: the header names the prize; an accepted gift 2 s after
// "确定" pops the screen, a refused one says why and stays.
TEST_F(FriendsTest, GiveModeGivesAfterConfirmation) {
  MyFriendsViewController* screen = open(1);
  FLPeoplePickerViewController* list = screen->peopleVC();
  EXPECT_EQ(screen->title(), "转赠给好友");
  EXPECT_EQ(list->infoLabel()->text(), "即将赠送的奖品是：电影票");
  render("friends_give");

  server().script(kGivePath, SandboxServer::failure("该奖品已赠送"));
  list->didSelectedWithCellBtn(find(list, "李"));
  EXPECT_EQ(alertMessage(), "奖品“电影票”\n即将赠送给\n李(13900139000)");
  FLAlertView::alertsOnScreen().last()->buttons().first()->sendActionsForControlEvents(
      Button::TouchUpInside);
  // The give request is held back: nothing has gone out at 1 s. By 2.1 s the request and the
  // server's refusal have arrived, and the refused screen stays on top.
  advance(1.0);
  EXPECT_EQ(requestsTo(kGivePath), 0);  // not before 2 s
  advance(1.1);
  ASSERT_TRUE(Settle::until([&] { return alertMessage() == "该奖品已赠送"; }));
  EXPECT_EQ(screen->navigationController()->topViewController(), screen);
  closeAlerts();

  // This second give calls givingPrizesWithExchangeId directly, skipping the confirmation. On
  // success the callback runs once and the screen is popped, leaving one controller in the stack.
  server().script(kGivePath, SandboxServer::success(QVariantMap{}, "赠送成功"));
  int told = 0;
  screen->didSuccessWithGivingPrizes = [&] { ++told; };
  NavigationController* nav = screen->navigationController();
  list->givingPrizesWithExchangeId("EX1", "13900139000");
  advance(2.1);
  ASSERT_TRUE(Settle::until([&] { return told == 1; }));
  EXPECT_EQ(lastForm(kGivePath).value("phone"), "13900139000");
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

// The address-book question answers once, however it goes: its buttons, a
// tap outside it, or the next alert taking its place (no answer: Unanswered,
// told on the next turn).
TEST_F(FriendsTest, AccessQuestionAnswersHoweverItCloses) {
  using Answer = VCardContactsSource::Answer;
  window->setRootViewController(new BaseNavigationViewController(new ViewController));
  advance(0.1);
  struct Case {
    const char* name;
    std::function<void(FLAlertView*)> close;
    Answer expected;
  };
  // Buttons are indexed as the cases use them: index 1 grants and index 0 refuses.
  const Case cases[] = {
      {"好", [](FLAlertView* a) { Touch::tap(a->buttons()[1]); }, Answer::Granted},
      {"不允许", [](FLAlertView* a) { Touch::tap(a->buttons()[0]); }, Answer::Refused},
      {"a tap outside", [](FLAlertView* a) { Touch::tap(a, QPointF(20, 20)); }, Answer::Unanswered},
      {"the next alert",
       [](FLAlertView*) { FLAlertView::showAlertTitle("温馨提示", "下一个", {"确定"}); },
       Answer::Unanswered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<Answer> answers;
    // answers collects every call, so the size check after closing can catch a second answer.
    ContactsAccess::ask([&](Answer a) { answers << a; });
    advance(0.3);
    if (std::string(c.name) == "好") render("contacts_access_question");
    const auto alerts = FLAlertView::alertsOnScreen();
    ASSERT_FALSE(alerts.isEmpty());
    FLAlertView* question = alerts.last();
    EXPECT_EQ(question->titleLabel()->text(), QString::fromUtf8(ContactsAccess::kQuestion));
    ASSERT_EQ(question->buttons().size(), 2);
    c.close(question);
    // The half-second advance gives an Unanswered result, which arrives on the next turn, time to
    // come in before the check.
    advance(0.5);
    EXPECT_EQ(answers, QList<Answer>{c.expected});
    // Closing whatever is left and advancing again must not produce another answer.
    closeAlerts();
    advance(0.5);
    EXPECT_EQ(answers.size(), 1);
  }
}
