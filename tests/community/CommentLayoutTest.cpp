// The comment cell's layout: replies, null names, official and user replies
// in both orders, unknown reply types.
#include <gtest/gtest.h>

#include "comments/ReplyModel.h"
#include "comments/TableFrame.h"
#include "platform/ui/Screen.h"

namespace {

// A user reply has a sender, an @-target and a null "commentsType"; the layout is expected to
// treat it as "COMMON".
QVariantMap userReply(const QString& from, const QString& to, const QString& text) {
  return {{"sendUserMap", QVariantMap{{"nickname", from}, {"phone", "138****0000"}}},
          {"atUserMap", QVariantMap{{"nickname", to}, {"phone", "139****0000"}}},
          {"commentsType", QVariant::fromValue(nullptr)},
          {"commentsContent", text}};
}
// An official reply has null user maps and type "GF"; its text is measured with the "官方回复:"
// prefix.
QVariantMap officialReply(const QString& text) {
  return {{"sendUserMap", QVariant::fromValue(nullptr)},
          {"atUserMap", QVariant::fromValue(nullptr)},
          {"commentsType", "GF"},
          {"commentsContent", text}};
}
// A top-level comment whose "commentsList" holds the replies; a null nickname exercises the phone
// fallback.
QVariantMap comment(const QVariantList& replies, const QVariant& nickname = "小王") {
  return {{"sendUserMap",
           QVariantMap{
               {"headImg", "http://x/h.png"}, {"nickname", nickname}, {"phone", "137****1111"}}},
          {"userId", "10001"},
          {"commentsId", "C1"},
          {"commentsParentId", QVariant::fromValue(nullptr)},
          {"commentsContent", "活动不错"},
          {"commentsList", replies}};
}
// Height of the text wrapped at `width` in font size `font`, using the same measurement TableFrame
// uses.
double textHeight(const QString& text, double font, double width) {
  return TableFrame::sizeWithString(text, font, QSizeF(width, 0)).height();
}

class CommentLayoutTest : public ::testing::Test {
 protected:
  // Every expected width below derives from this 375-point screen width.
  void SetUp() override { Screen::setMainScreenSize(QSizeF(375, 667)); }
};

TEST_F(CommentLayoutTest, LayoutByReplyOrder) {
  const double w = 375;
  const double intro = textHeight("活动不错", 14, w - 70);
  // Intro text starts at y 60, wraps at w - 70 and is followed by 10, so the first reply starts at
  // y0.
  const double y0 = 60 + intro + 10;
  // A user reply's header is measured at 16 within w - 130 and its text at 14 within w - 160; an
  // official text at 14 within w - 20.
  const double head = textHeight("甲@乙", 16, w - 130);
  const double text1 = textHeight("第一条", 14, w - 160);
  const double gf = textHeight("官方回复:感谢", 14, w - 20);
  QVariantMap unknown = userReply("x", "y", "z");
  // An unknown type, "XX", makes the frame drop the reply entirely.
  unknown.insert("commentsType", "XX");

  struct Case {
    const char* name;
    QVariantList replies;
    QStringList types;
    QList<double> tops;
    double height;
  };
  // For example "user then user": each user reply takes head + 10 + text1 + 10, so the second
  // starts that far below y0 and the cell ends at y0 plus twice that.
  const QList<Case> cases = {
      {"no replies", {}, {}, {}, y0},
      {"user then user",
       {userReply("甲", "乙", "第一条"), userReply("甲", "乙", "第一条")},
       {"COMMON", "COMMON"},
       {y0, y0 + head + 10 + text1 + 10},
       y0 + 2 * (head + 10 + text1 + 10)},
      // An official reply right after a user's starts at that reply's text bottom.
      {"user then official",
       {userReply("甲", "乙", "第一条"), officialReply("感谢")},
       {"COMMON", "GF"},
       {y0, y0 + head + 10 + text1},
       y0 + head + 10 + text1 + gf + 10},
      // A user's reply after an official one starts 10 below it.
      {"official then user",
       {officialReply("感谢"), userReply("甲", "乙", "第一条")},
       {"GF", "COMMON"},
       {y0, y0 + gf + 10},
       y0 + gf + 10 + head + 10 + text1 + 10},
      {"unknown type skipped", {unknown, officialReply("感谢")}, {"GF"}, {y0}, y0 + gf + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TableFrame frame{TableModel::fromItem(comment(c.replies))};
    // The icon, intro top and button x are the same whatever the replies.
    EXPECT_EQ(frame.iconF, QRectF(10, 10, 40, 40));
    EXPECT_DOUBLE_EQ(frame.introF.top(), 60);
    EXPECT_DOUBLE_EQ(frame.btnF.x(), w - 40);
    ASSERT_EQ(frame.comFrames.size(), c.types.size());
    for (int i = 0; i < c.types.size(); ++i) {
      EXPECT_EQ(frame.comFrames[i].commentType, c.types[i]);
      EXPECT_DOUBLE_EQ(frame.comFrames[i].commentF.top(), c.tops[i]);
    }
    EXPECT_DOUBLE_EQ(frame.cellHeight, c.height);
  }
}

TEST_F(CommentLayoutTest, NullNicknameMeasuresThePhone) {
  const TableFrame withPhone{TableModel::fromItem(comment({}, QVariant::fromValue(nullptr)))};
  const QSizeF phone = TableFrame::sizeWithString("137****1111", 16, QSizeF());
  // With a null nickname, the name frame takes the phone's unbounded size at 16 and is centred on
  // the 40-high icon at y 10: y = 10 + (40 - h) / 2.
  EXPECT_DOUBLE_EQ(withPhone.nameF.width(), phone.width());
  EXPECT_DOUBLE_EQ(withPhone.nameF.y(), 10 + (40 - phone.height()) / 2);
}

}  // namespace
