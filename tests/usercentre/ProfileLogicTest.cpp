#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include "ProfileTestSupport.h"
#include "usercentre/HeadImageJpeg.h"
#include "usercentre/PhotoTakeHelper.h"
#include "usercentre/UserInfoProfile.h"

// Completeness adds the weights of the non-empty fields.
TEST(UserInfoProfileTest, Completeness) {
  const struct {
    QVariantMap fields;
    int percent;
  } cases[] = {
      {{}, 0},
      {{{"headportrait", "http://x/h.jpg"}}, 20},
      {{{"nickname", "a"}, {"sex", "1"}, {"age", "20"}, {"occupation", "o"}, {"income", "2~4k"}},
       50},
      {{{"email", "a@b.c"}, {"qq", "123"}}, 10},
      {{{"favorite", "美食,旅游"}}, 20},
      {{{"headportrait", "h"},
        {"nickname", "a"},
        {"sex", "2"},
        {"age", "1"},
        {"occupation", "o"},
        {"income", "i"},
        {"email", "e"},
        {"qq", "q"},
        {"favorite", "f"}},
       100},
  };
  for (const auto& c : cases) {
    UserInfoItem user;
    user.updateUser(c.fields);
    EXPECT_EQ(UserInfoProfile::completeProgress(user), c.percent) << c.percent;
  }
  EXPECT_EQ(UserInfoProfile::progressText(70), "70%");
}

// Ages: 150 is kept, 151 and more refused; an empty field is not sent at all;
// other texts go as typed (their integer value decides).
TEST(UserInfoProfileTest, AgeLimit) {
  const struct {
    const char* text;
    bool refused;
  } cases[] = {
      {"", false},   {"150", false}, {"151", true},   {"999999999999999999999", true},
      {"-5", false}, {"abc", false}, {"160岁", true}, {" 151", true},
      {"0", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserInfoProfile::ageRefused(QString::fromUtf8(c.text)), c.refused) << c.text;
}

// The binding row by the two flags.
TEST(UserInfoProfileTest, BindingRowByFlags) {
  const struct {
    const char *phone, *other;
    bool phoneBinding;
    const char* logo;
  } cases[] = {
      {"0", "1", true, ""},          {"0", "2", true, ""},  {"1", "1", false, "log_qq"},
      {"1", "2", false, "log_sina"}, {"0", "0", false, ""}, {"", "", false, ""},
      {"1", "0", false, ""},         {"", "2", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserInfoProfile::offersPhoneBinding(c.phone, c.other), c.phoneBinding)
        << c.phone << "/" << c.other;
    if (!c.phoneBinding) {
      EXPECT_EQ(UserInfoProfile::bindingLogoName(c.other), QString::fromLatin1(c.logo)) << c.other;
    }
  }
}

// Favourites sent: exactly the selected names, plus saved names the list does
// not show; a deselected saved name is dropped.
TEST(UserInfoProfileTest, FavoritesSent) {
  const QStringList all{"美食", "旅游", "数码", "服装"};
  const struct {
    QStringList selected, saved, sent;
  } cases[] = {
      {{}, {}, {}},
      {{"美食"}, {}, {"美食"}},
      {{"美食"}, {"美食", "旅游"}, {"美食"}},                  // 旅游 deselected
      {{}, {"美食"}, {}},                                      // all deselected: field left out
      {{"数码", "美食"}, {"汽车"}, {"数码", "美食", "汽车"}},  // 汽车 no longer listed
      {{"美食", "美食"}, {"", "汽车", "汽车"}, {"美食", "汽车"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserInfoProfile::favoritesToSend(c.selected, c.saved, all), c.sent)
        << c.selected.join(',').toStdString() << " | " << c.saved.join(',').toStdString();
}

// The photo sheet: with a camera index 0 is the camera and 1 the album;
// without one index 0 is the album; the cancel index and others open nothing.
TEST(PhotoTakeHelperTest, SheetIndexWithAndWithoutCamera) {
  using S = ImagePicker::SourceType;
  EXPECT_EQ(PhotoTakeHelper::sheetButtons(true), (QStringList{"拍照", "从相册选取"}));
  EXPECT_EQ(PhotoTakeHelper::sheetButtons(false), QStringList{"从相册选取"});
  const struct {
    int index;
    bool camera;
    std::optional<S> source;
  } cases[] = {
      {0, true, S::Camera},        {1, true, S::PhotoLibrary}, {2, true, std::nullopt},
      {0, false, S::PhotoLibrary}, {1, false, std::nullopt},   {-1, false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PhotoTakeHelper::sourceForIndex(c.index, c.camera), c.source)
        << c.index << " camera " << c.camera;
}

// The head image's JPEG: a tiny picture goes at full quality; a large one
// ends at most 4096 bytes, at the highest quality that fits its final size.
TEST(HeadImageJpegTest, SizeAndQuality) {
  const struct { int width, height; } cases[] = {{24, 24}, {300, 300}, {4000, 3000}};
  for (const auto& c : cases) {
    const QImage image = ScriptedImagePicker::fixture(c.width, c.height);
    const HeadImageJpeg::Result result = HeadImageJpeg::encode(image);
    ASSERT_FALSE(result.data.isEmpty()) << c.width;
    EXPECT_LE(result.data.size(), HeadImageJpeg::kMaxBytes) << c.width;
    QBuffer buffer;
    buffer.setData(result.data);
    QImageReader decoded(&buffer, "jpeg");
    EXPECT_EQ(decoded.size(), result.size) << c.width;
    EXPECT_GE(result.quality, HeadImageJpeg::kLowQuality) << c.width;
    if (result.quality == 100 || result.size != image.size()) continue;
    // One step more quality no longer fits.
    EXPECT_GT(HeadImageJpeg::jpeg(image, result.quality + 1).size(), HeadImageJpeg::kMaxBytes)
        << c.width;
  }
  const HeadImageJpeg::Result tiny = HeadImageJpeg::encode(ScriptedImagePicker::fixture(24, 24));
  EXPECT_EQ(tiny.quality, 100);
  EXPECT_EQ(tiny.size, QSize(24, 24));
  const HeadImageJpeg::Result photo =
      HeadImageJpeg::encode(ScriptedImagePicker::fixture(4000, 3000));
  EXPECT_LT(photo.size.width(), 4000);
  EXPECT_NEAR(photo.size.width() * 3, photo.size.height() * 4, 4);  // the shape is kept
  EXPECT_TRUE(HeadImageJpeg::encode(QImage()).data.isEmpty());
}
