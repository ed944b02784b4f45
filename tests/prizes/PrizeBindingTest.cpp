#include <gtest/gtest.h>

#include "PrizeTestSupport.h"
#include "core/ui/Routes.h"

namespace {

// The phone-binding screen of the account area.
class FakeBinding : public ViewController {};

class PrizeBindingTest : public PrizeUiTest {
 protected:
  void SetUp() override {
    PrizeUiTest::SetUp();
    // The account area's binding and sign-in, as their routes present them.
    Routes::bindPhoneForPrize.fill([](ViewController& from, AccountInputs) {
      from.presentViewController(new NavigationController(new FakeBinding), true);
    });
    Routes::signIn.fill([](ViewController& from, AccountInputs) {
      from.presentViewController(new NavigationController(new ViewController), true);
    });
  }
  void TearDown() override {
    Routes::bindPhoneForPrize.fill({});
    Routes::signIn.fill({});
    PrizeUiTest::TearDown();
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
    auto* binding = dynamic_cast<NavigationController*>(presented(s));
    ASSERT_NE(binding, nullptr);
    EXPECT_NE(dynamic_cast<FakeBinding*>(binding->topViewController()), nullptr);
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
