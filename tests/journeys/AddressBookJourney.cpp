#include "JourneyRunner.h"
#include "JourneySteps.h"
#include "app/AppraiseOptions.h"

namespace {

const QString kQuestion = QString::fromUtf8("“蕨光灯”想访问您的通讯录");
const QString kNoContacts =
    QStringLiteral("通讯录获取权限被关闭，请到设置-隐私-通讯录打开对蕨光灯的授权!");
const QString kRatingPrompt = QStringLiteral("程序猿已累出内伤，亲，给个好评鼓励下程序猿吧");

// 榜单 opened afresh from the menu (through 关于: the entry already chosen
// only closes the menu).
bool openRankListAfresh(JourneyApp& app) {
  return app.openMenu() && app.tapText("关于") && app.openMenu() && app.tapText("榜单");
}

// The friends' board chosen with no address book: its message, which goes
// with "确定"; then another board's tab answers (no spinner holds the screen).
void friendsBoardWithoutContacts(JourneyApp& app, const QString& otherTab,
                                 const QString& otherMeasure) {
  ASSERT_TRUE(app.tapText("小伙伴榜"));
  ASSERT_TRUE(app.waitForText(kNoContacts));
  app.shot("no-contacts");
  ASSERT_TRUE(app.tapText("确定"));
  ASSERT_TRUE(app.tapText(otherTab));
  EXPECT_TRUE(app.waitForText(otherMeasure));
  app.shot("other-board");
}

}  // namespace

// The address-book question closed without an answer, by a tap outside it
// and by the rating prompt taking its place: the boards go on working and
// the question comes again; on 我的好友 a pull asks again; a yes then reads
// the sample vCard, and the friends' board lists the friend.
JOURNEY(AddressBookQuestion, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("榜单"));
  ASSERT_TRUE(app->waitForText(kQuestion));
  app->shot("question");
  // A tap beside the box.
  app->tap(QPointF(187, 90));
  ASSERT_TRUE(app->waitForTextGone(kQuestion));
  friendsBoardWithoutContacts(*app, "生财榜", "交易获得摇币");

  // Asked again on the next visit; this time the rating prompt, due two
  // minutes after the launch, takes its place.
  ASSERT_TRUE(openRankListAfresh(*app));
  ASSERT_TRUE(app->waitForText(kQuestion));
  AppraiseOptions rating;
  rating.chickNeedAppraise();
  ASSERT_TRUE(app->waitForText(kRatingPrompt));
  EXPECT_FALSE(app->find(kQuestion));
  app->shot("rating-prompt");
  ASSERT_TRUE(app->tapText("残忍拒绝"));
  ASSERT_TRUE(app->waitForTextGone(kRatingPrompt));
  friendsBoardWithoutContacts(*app, "好运榜", "获得奖品个数");

  // 我的好友: the question, closed by a tap beside it, comes again with a pull.
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("我的"));
  ASSERT_TRUE(app->tapText("我的好友"));
  ASSERT_TRUE(app->waitForText(kQuestion));
  app->tap(QPointF(187, 90));
  ASSERT_TRUE(app->waitForTextGone(kQuestion));
  ASSERT_TRUE(app->waitForText("我的好友"));
  app->shot("friends-empty");
  app->drag({187, 200}, {187, 480}, 0.5, 12);
  ASSERT_TRUE(app->waitForText(kQuestion)) << "a pull does not ask again";
  app->shot("asked-again");
  ASSERT_TRUE(app->tapText("好"));
  ASSERT_TRUE(JourneySteps::pickSampleAddressBook(*app));
  ASSERT_TRUE(app->waitForText("李小明"));
  app->shot("friends");
  ASSERT_TRUE(app->tapText("back_btn_w"));

  // The boards read the book now: the friend is on the friends' board. The
  // menu is still the user's own: its header's "菜单" leads back to the
  // entries.
  ASSERT_TRUE(app->tapText("菜单"));
  ASSERT_TRUE(app->tapText("关于"));
  ASSERT_TRUE(app->openMenu());
  ASSERT_TRUE(app->tapText("榜单"));
  ASSERT_TRUE(app->tapText("小伙伴榜"));
  EXPECT_TRUE(app->waitForText("幸运星"));
  app->shot("friends-board");
}
