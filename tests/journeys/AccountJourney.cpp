#include "JourneyRunner.h"

// Account: register with the sandbox's SMS code, complete the profile,
// change the password, sign out from the profile (its button in reach), and
// sign in again with the new password.
JOURNEY(Account, nullptr) {
  ASSERT_TRUE(app->passFirstLaunch());
  ASSERT_TRUE(app->tapText("注册"));
  app->run(1);
  app->shot("register");
  ASSERT_TRUE(app->fill("请输入手机号码", "13700137000"));
  ASSERT_TRUE(app->tapText("获取验证码"));
  app->run(1);
  app->shot("code-sent");
  ASSERT_TRUE(app->tapText("确定"));
  app->run(0.5);
  ASSERT_TRUE(app->fill("请输入验证码", "123456"));
  ASSERT_TRUE(app->tapText("下一步"));
  app->run(1);
  app->shot("password");
  ASSERT_TRUE(app->fill("请输入密码", "first123"));
  ASSERT_TRUE(app->fill("请再次输入密码", "first123"));
  ASSERT_TRUE(app->tapText("注    册"));
  app->run(1);
  app->shot("registered");
  ASSERT_TRUE(app->waitForText("完善资料"));
  ASSERT_TRUE(app->fill("请输入昵称", "小蕨新人"));
  ASSERT_TRUE(app->tapText("女"));
  ASSERT_TRUE(app->tapText("美食"));
  app->shot("profile-filled");
  ASSERT_TRUE(app->tapText("完  成"));
  app->run(1.5);
  app->shot("profile-done");
  app->run(1.5);
  app->shot("x");
  // The menu: the new account's name, its starting coins and no prizes.
  if (!app->find("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  app->shot("menu");
  EXPECT_TRUE(app->shows("小蕨新人"));
  ASSERT_TRUE(app->tapText("我的"));
  app->run(1);
  ASSERT_TRUE(app->tapText("个人资料"));
  app->run(1.5);
  app->shot("profile");
  EXPECT_TRUE(app->shows("小蕨新人"));
  EXPECT_TRUE(app->shows("女"));
  // The password changed.
  ASSERT_TRUE(app->tapText("修改密码"));
  app->run(1);
  ASSERT_TRUE(app->fill("请输入原密码", "first123"));
  ASSERT_TRUE(app->fill("请输入新密码", "second456"));
  ASSERT_TRUE(app->fill("请再次输入新密码", "second456"));
  app->shot("password-form");
  ASSERT_TRUE(app->tapText("确认修改"));
  app->run(0.5);
  app->shot("password-changed");
  EXPECT_TRUE(app->waitForText("密码修改成功", 3));
  ASSERT_TRUE(app->tapText("确定"));
  app->run(1.5);
  app->shot("profile-again");
  // Signing out: the profile's last button, scrolled to.
  for (int i = 0; i < 4 && !app->find("注销登录"); ++i) {
    app->drag({40, 600}, {40, 250}, 0.2, 8);
    app->run(1.5);
  }
  app->shot("profile-end");
  EXPECT_TRUE(JourneyApp::wholeInSight(app->find("注销登录")))
      << "the sign-out button cannot be scrolled into sight: it lies at "
      << JourneyApp::frameOf(app->findShown("注销登录")).top() << " of 667";
  ASSERT_TRUE(app->tapText("注销登录"));
  app->run(1);
  app->shot("signed-out");
  EXPECT_TRUE(app->waitForText("注销成功", 3));
  ASSERT_TRUE(app->tapText("确定"));
  app->run(1.5);
  app->shot("after-sign-out");
  // Signed in again with the new password, from the menu.
  if (!app->find("设置")) {
    ASSERT_TRUE(app->openMenu());
  }
  ASSERT_TRUE(app->waitForText("登录"));
  EXPECT_FALSE(app->shows("小蕨新人"));
  ASSERT_TRUE(app->signInThroughMenu("13700137000", "second456"));
  app->shot("signed-in-again");
  EXPECT_TRUE(app->waitForText("小蕨新人"));
}
