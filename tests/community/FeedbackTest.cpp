/*
 * Exercises the feedback form against the test server. It covers the order of the input checks,
 * which endpoint a signed-in user or a guest posts to, the alert text for each outcome, the Return
 * key and the email placeholder. Every case ends in an alert, and send returns that alert's
 * message after filling both fields and tapping commit.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ShareTestSupport.h"
#include "community/FeedBackTableViewController.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {

// Signed-in users post to the first path and guests to the second, so the path that received the
// form shows which branch ran.
const QString kLoginPath = "/wlp/moother_618/saveFeedback.do";
const QString kGuestPath = "/wlp/moother_618/saveFeedbackForUnLogin.do";

class FeedbackTest : public ShareScreenTest {
 protected:
  FeedBackTableViewController* open() { return show(new FeedBackTableViewController); }
  // Clearing the sign makes the user a guest. That switches the endpoint and makes the email field
  // required.
  void signOut() { UserInfoItem::sharedUser().setSign(QVariant()); }
  // Sends the form; returns the alert's message once the outcome shows.
  QString send(FeedBackTableViewController* form, const QString& text, const QString& email) {
    // Earlier alerts are closed first so that alertMessage reads the one this send produced.
    closeAlerts();
    form->textView()->setText(text);
    form->emailField()->setText(email);
    form->commitButton()->sendActionsForControlEvents(Button::TouchUpInside);
    waitForAlert();
    return alertMessage();
  }
};

}  // namespace

// The cases fix the order of the checks. Empty text fails before the guest email check. 200 UTF-16
// units pass and 201 fail. Whitespace-only text counts as not empty. A signed-in user's email is
// neither checked nor sent. For guests, a two-letter domain ending passes and a five-letter one
// fails.
TEST_F(FeedbackTest, ChecksComeInOrderAndOnlyGoodInputIsSent) {
  struct Case {
    const char* name;
    bool signedIn;
    QString text;
    QString email;
    QString message;
    QString path;  // empty: nothing sent
  } cases[] = {
      {"empty", true, "", "", FeedBackTableViewController::kEmptyText, ""},
      {"200 units", true, QString(200, QChar(0x5410)), "", "吐槽成功！", kLoginPath},
      {"201 units", true, QString(201, 'a'), "", FeedBackTableViewController::kTooLongText, ""},
      {"blanks and line breaks", true, " \n\n ", "", "吐槽成功！", kLoginPath},
      {"signed in, bad address", true, "好", "not-an-address", "吐槽成功！", kLoginPath},
      {"guest, two-letter ending", false, "好", "a.b@mail.cn", "吐槽成功！", kGuestPath},
      {"guest, five-letter ending", false, "好", "a@mail.abcde",
       FeedBackTableViewController::kEmailText, ""},
      {"guest, no address", false, "好", "", FeedBackTableViewController::kEmailText, ""},
      {"guest, empty text first", false, "", "", FeedBackTableViewController::kEmptyText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.signedIn)
      signIn("13800138000", "sandbox123");
    else
      signOut();
    auto* form = open();
    // Received requests are cleared per case, so the empty and single-request checks see only this
    // send.
    server().clearReceived();
    EXPECT_EQ(send(form, c.text, c.email), c.message);
    if (c.path.isEmpty()) {
      EXPECT_TRUE(server().received().isEmpty());
    } else {
      ASSERT_EQ(server().received().size(), 1);
      const QVariantMap form = lastForm(c.path);
      EXPECT_EQ(form.value("note").toString(), c.text);
      // Only a guest's form carries an email field.
      EXPECT_EQ(form.contains("email"), !c.signedIn);
    }
    EXPECT_EQ(form->textView()->text(), c.text);  // the text stays
  }
  // The server keeps every accepted feedback across the cases: four cases send, and the last of
  // them is the guest case with its address.
  const QVariantList kept = server().state().value("feedback/received").toList();
  ASSERT_EQ(kept.size(), 4);
  EXPECT_EQ(kept.last().toMap().value("email").toString(), "a.b@mail.cn");
}

// A scripted refusal shows the server's own message. A base URL pointing at an unreachable port
// shows the network failure text. The URL is restored so later tests reach the server again.
TEST_F(FeedbackTest, RefusalsShowTheServersMessageAndFailuresTheNetworkText) {
  auto* form = open();
  server().script(kLoginPath, SandboxServer::failure("今日反馈次数已满"));
  EXPECT_EQ(send(form, "好", ""), "今日反馈次数已满");
  server().clearScripts();
  ServerSettings::shared().setBaseURL("http://127.0.0.1:1");
  EXPECT_EQ(send(form, "好", ""), BaseAPI::kNetworkFailureText);
  ServerSettings::shared().setBaseURL(server().baseURL());
}

// Return in the text view ends editing instead of adding a line break, while inserted text keeps
// its line breaks. A guest sees the "必填" placeholder instead of "选填".
TEST_F(FeedbackTest, PlaceholderSaysWhetherTheAddressIsNeededAndReturnClosesTheKeyboard) {
  auto* form = open();
  EXPECT_EQ(form->emailField()->lineEdit()->placeholderText(), "选填内容 如:service@fernlight.cn");
  render("feedback");
  TextView* text = form->textView();
  text->becomeFirstResponder();
  text->textEdit()->insertPlainText("第一行");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(text->textEdit(), &enter);
  EXPECT_EQ(text->text(), "第一行");
  EXPECT_FALSE(text->isFirstResponder());
  // Pasted line breaks stay.
  text->textEdit()->insertPlainText("\n第二行");
  EXPECT_EQ(text->text(), "第一行\n第二行");

  signOut();
  EXPECT_EQ(open()->emailField()->lineEdit()->placeholderText(),
            "必填内容 如:service@fernlight.cn");
}
