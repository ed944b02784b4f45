// Contacts' numbers reach the sandbox as the address book writes them (with
// dashes, spaces, a country code); the server knows a user by the digits.
#include <gtest/gtest.h>

#include "SandboxModelTest.h"
#include "api/OthersModel.h"
#include "api/RankListModel.h"
#include "api/UserInfoModel.h"
#include "platform/ContactsSource.h"

namespace {

using SandboxContacts = SandboxModelTest;

TEST_F(SandboxContacts, AUserIsFoundByTheDigitsOfTheNumber) {
  SandboxUsers& users = SandboxUsers::of(server());
  const QVariantMap* lucky = users.byAccountId("10002");
  ASSERT_NE(lucky, nullptr);
  for (const char* written : {"13900139000", "139-0013-9000", "139 0013 9000", "(139) 0013-9000",
                              "+86 139 0013 9000", "+86-139-0013-9000", "8613900139000"})
    EXPECT_EQ(users.byPhone(written), lucky) << written;
  for (const char* other : {"", "---", "1390013900", "139001390001", "010-12345678"})
    EXPECT_EQ(users.byPhone(other), nullptr) << other;
}

// The friends screen's match, the friends board and a gift, each with a
// number written as the address book keeps it.
TEST_F(SandboxContacts, DashedNumbersMatchRankAndReceiveGifts) {
  const ModelOutcome matched = run([](auto b) {
    UserInfoModel::sharedModel().matchAddressBookWithRequest(
        R"([{"name": "李", "phone": "139-0013-9000"}, {"name": "王", "phone": "137 0013 7000"},)"
        R"( {"name": "张", "phone": "+86-150-1234-5678"}])",
        b);
  });
  ASSERT_TRUE(matched.ok) << matched.msg.toStdString();
  const auto& matches = matched.as<QList<AddressBookMatch>>();
  ASSERT_EQ(matches.size(), 2);
  EXPECT_EQ(matches[0].userId().toString(), "10002");
  EXPECT_EQ(matches[0].type(), "WLP");
  EXPECT_EQ(matches[1].type(), "PH");

  const ModelOutcome board = run([](auto b) {
    RankListModel::getJuniorRankInfo({Contact("李", "小明", "李小明", {"139-0013-9000"})}, true, b);
  });
  ASSERT_TRUE(board.ok) << board.msg.toStdString();
  QStringList names;
  for (const auto& entry : board.as<std::shared_ptr<RankListDataModel>>()->othersItem())
    names << entry.nickname();
  EXPECT_TRUE(names.contains("幸运星")) << names.join(" | ").toStdString();

  const ModelOutcome given =
      run([](auto b) { OthersModel::shareModel().givingPrizes("EX10001", "139-0013-9000", b); });
  EXPECT_TRUE(given.ok) << given.msg.toStdString();
}

}  // namespace
