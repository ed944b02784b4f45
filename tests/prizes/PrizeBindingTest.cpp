#include <gtest/gtest.h>

#include "PrizeTestSupport.h"
#include "platform/ui/Storyboard.h"
#include "prizes/PrizeScreenInputs.h"

namespace {

// The phone-binding screen of the account area: records where it came from.
class FakeBinding : public ViewController, public PrizeScreenInputs {
 public:
  static inline int comeFrom = -1;
  void setComeFromType(int type) override { comeFrom = type; }
};

class PrizeBindingTest : public PrizeUiTest {
 protected:
  void SetUp() override {
    PrizeUiTest::SetUp();
    Storyboard::registerScreen("Login", "BindingPhoneNav",
                               [] { return new NavigationController(new FakeBinding); });
    Storyboard::registerScreen("Login", "LoginNav",
                               [] { return new NavigationController(new ViewController); });
    FakeBinding::comeFrom = -1;
  }

  // Over a plain root, a held lottery prize of a user without a bound phone;
  // the lottery way opens the binding screen.
  PrizeDetailsViewController* bindFromLottery() {
    root = new ViewController;
    nav = new NavigationController(root);
    window->setRootViewController(nav);
    advance(0.1);
    auto* s = new PrizeDetailsViewController;
    s->setPrizeFromType(1);
    s->setPrizeStatusType(4);
    s->setExchangeID("EX10006");
    nav->pushViewController(s, false);
    advance(0.1);
    waitForDetail(s);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    UserInfoItem::sharedUser().setIsbindPhone("0");
    s->notExchangedBottomExchangeAction(nullptr);
    advance(1);
    return s;
  }

  ViewController* presented(ViewController* s) const {
    return s->presentedViewController() ? s->presentedViewController()
                                        : nav->presentedViewController();
  }

  ViewController* root = nullptr;
};

}  // namespace

// Binding signs the user out: back on the detail, the sign-in shows; after a
// sign-in the detail fetches again, and backing out of the sign-in closes it.
TEST_F(PrizeBindingTest, BindingThenSignInOrLeave) {
  for (bool signsIn : {true, false}) {
    SCOPED_TRACE(signsIn ? "signs in" : "backs out");
    PrizeDetailsViewController* s = bindFromLottery();
    ASSERT_NE(presented(s), nullptr);
    EXPECT_EQ(FakeBinding::comeFrom, 1);
    EXPECT_TRUE(s->isPresentDismiss());
    EXPECT_TRUE(nav->isNavigationBarHidden());

    UserInfoItem::sharedUser().setSign(QString());  // the binding signed the user out
    presented(s)->dismissViewController(false);
    advance(1);
    ViewController* login = presented(s);
    ASSERT_NE(login, nullptr);
    EXPECT_NE(login, nullptr);

    const int before = int(server->received().size());
    if (signsIn) signIn("13800138000", "sandbox123");
    login->dismissViewController(false);
    advance(1);
    if (signsIn) {
      auto refetched = [&] {
        const auto& got = server->received();
        for (int i = before; i < got.size(); ++i)
          if (got[i].path.endsWith("queryPrizeDetail2.do")) return true;
        return false;
      };
      EXPECT_TRUE(waitUntil(refetched));
      EXPECT_EQ(nav->topViewController(), s);
    } else {
      EXPECT_EQ(nav->topViewController(), root);
    }
    signIn("13800138000", "sandbox123");
  }
}
