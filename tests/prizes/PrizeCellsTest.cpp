#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "platform/ui/UiTestSupport.h"
#include "prizes/PrizeFetchTimeTableViewCell.h"
#include "prizes/PrizeFetchTypeTableViewCell.h"
#include "prizes/PrizeLableTableViewCell.h"
#include "prizes/PrizeMerchantTableViewCell.h"
#include "prizes/PrizeNameTableViewCell.h"

namespace {
class PrizeCellsTest : public UiTest {};

PrizeDetailItem item(const QVariantMap& map) {
  return PrizeDetailItem::initWithDataDic(map);
}
}  // namespace

TEST_F(PrizeCellsTest, HeightsStartFromTheirBases) {
  EXPECT_EQ(PrizeNameTableViewCell::cellHightByText("短名"), 100);
  EXPECT_EQ(PrizeLableTableViewCell::cellHightByText(""), 50);
  EXPECT_GT(PrizeLableTableViewCell::cellHightByText(QString(400, QChar(0x5B57))), 50);
}
