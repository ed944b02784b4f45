/*
 * Runs the announcement popup end to end in a test window: a stored announcement appears on the
 * shared card, its more button opens a detail child with the same text, and the back and close
 * buttons dismiss them in turn. Each step advances the test clock before checking.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "community/NotifViewController.h"
#include "community/detailNotifViewController.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTestSupport.h"

namespace {

class NotifViewControllerTest : public UiTest {
 protected:
  // Grabs the whole window, so the host's background shows too; the folder is created first
  // because QImage::save does not create it.
  QImage save(const QString& name) {
    const QImage image = window->grab().toImage();
    QDir().mkpath(TestEnv::outputDir() + "/home");
    image.save(TestEnv::outputDir() + "/home/" + name);
    return image;
  }
};

}  // namespace

// The card reads the stored announcement, "更多>>" opens the detail over it;
// closing the detail leaves the card, closing the card ends it.
TEST_F(NotifViewControllerTest, CardDetailAndClosing) {
  UserDefaults::standard().set(
      "detail",
      "亲爱的用户：为了给您带来更好的体验，系统将于本周六凌晨2:00至4:00进行"
      "升级维护，期间摇奖和兑换功能暂停使用。感谢您的支持！");
  auto* host = new ViewController;
  host->view()->setBackgroundColor(QColor(0xe8, 0x57, 0x3c));
  window->setRootViewController(host);
  advance(0.1);
  NotifViewController& card = NotifViewController::sharedManager();
  host->presentPopupViewController(&card, PopupTransition::Fade, {}, PopupOwnership::Caller);
  advance(0.5);
  EXPECT_EQ(host->popupViewController(), &card);
  EXPECT_EQ(card.textStr(), UserDefaults::standard().string("detail"));
  EXPECT_EQ(card.textLabel()->text(), card.textStr());
  EXPECT_EQ(card.moreButton()->title(), NotifViewController::kMoreText);
  save("announcement_card.png");

  card.moreButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  auto* detail = card.findChild<detailNotifViewController*>();
  ASSERT_NE(detail, nullptr);
  // QPointer becomes null once the detail is destroyed, so its deletion can be checked without a
  // dangling pointer.
  QPointer<detailNotifViewController> detailAlive(detail);
  EXPECT_EQ(detail->stringText(), card.textStr());
  EXPECT_EQ(detail->textLabel()->text(), card.textStr());
  save("announcement_detail.png");

  detail->backButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  // Runs pending deleteLater deletions now, so the null check below can see the detail destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(detailAlive.isNull());
  EXPECT_EQ(host->popupViewController(), &card);
  card.closeButton()->sendActionsForControlEvents(Button::TouchUpInside);
  advance(0.5);
  EXPECT_EQ(host->popupViewController(), nullptr);
}
