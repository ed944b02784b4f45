/*
 * Checks the share sheet that DesktopSocialKit shows for a post: which buttons it offers, which
 * response code each button sends to the post's callback, and what each button does to the
 * pasteboard and the URL opener. SetUp installs web page patterns and sends the kit's sheet to
 * DesktopShareSheet::present. It also swaps the URL opener and the file chooser for lambdas that
 * record what they get. TearDown clears each of these hooks again, so none of them outlives a
 * test. post(), choose() and the answers list let each test tap a button and then read back the
 * codes in the order they came.
 */
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "UiTestSupport.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesktopShareSheet.h"
#include "platform/ui/Pasteboard.h"

namespace {

class DesktopShareSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Each pattern's {url} and {text} are filled from the post. The second entry uses a file
    // scheme, and the last test expects webSharePage to give an empty result for it.
    DesktopSocialKit::setWebSharePages(
        {{"sina", "https://service.weibo.com/share/share.php?url={url}&title={text}"},
         {"evil", "file:///etc/{url}"}});
    DesktopSocialKit::setShareSheet(&DesktopShareSheet::present);
    // Each URL is recorded before the handler answers. The sheet reports kPageNotOpenedCode when
    // openerAccepts is false.
    UrlOpener::setHandler([this](const QUrl& url) {
      opened << url;
      return openerAccepts;
    });
    // The chooser ignores the name it is offered and returns chosenFile. The saving test then
    // reads the picture back from chosenFile plus ".png".
    DesktopShareSheet::setFileChooser([this](const QString&) { return chosenFile; });
  }
  void TearDown() override {
    DesktopShareSheet::setFileChooser({});
    UrlOpener::setHandler({});
    DesktopSocialKit::setShareSheet({});
    DesktopSocialKit::setWebSharePages({});
    UiTest::TearDown();
  }

  // Posts through the desktop kit; the sheet is up once this returns.
  ActionSheet* post(const SocialPost& p) {
    kit.post(p, nullptr, [this](const SocialResponse& r) { answers << r.responseCode; });
    advance(0.5);
    auto sheets = window->findChildren<ActionSheet*>();
    // Returns the newest sheet, because an earlier one may still be in the window. It returns
    // nullptr when the kit showed none.
    return sheets.isEmpty() ? nullptr : sheets.last();
  }
  static void choose(ActionSheet* sheet, const QString& title) {
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
      if (sheet->buttonTitle(i) == title) {
        sheet->buttonAtIndex(i)->sendActionsForControlEvents(Button::TouchUpInside);
        advance(0.5);
        return;
      }
    // A non-fatal failure, so the test goes on. If two buttons share a title, only the first one
    // is tapped.
    ADD_FAILURE() << "no button " << title.toStdString();
  }
  static QStringList titles(ActionSheet* sheet) {
    QStringList out;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
      out << sheet->buttonTitle(i);
    return out;
  }

  DesktopSocialKit kit;
  QList<int> answers;
  QList<QUrl> opened;
  // The default is true, so the web page button succeeds unless a test turns this off.
  bool openerAccepts = true;
  QString chosenFile;
};

// The text holds "&" and "#", and the link has its own "&" query. These values show whether the
// filled page URL keeps each value whole.
SocialPost sinaPost() {
  SocialPost p;
  p.platforms = {"sina"};
  p.title = "蕨光灯";
  p.text = "摇到大奖 & 更多#惊喜";
  p.url = "http://t.fernlight.cn/d?x=1&y=2";
  return p;
}

}  // namespace

TEST_F(DesktopShareSheetTest, CopyingIsASuccessAndCancellingIsNot) {
  Pasteboard::setString("before");
  SocialPost p = sinaPost();
  p.platforms = {"sms"};  // no web page: copy and cancel only
  ActionSheet* sheet = post(p);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(titles(sheet), QStringList({"复制链接和文字", "取消"}));
  // Cancelling must leave the pasteboard as it was, which is "before".
  choose(sheet, "取消");
  advance(0.1);
  EXPECT_EQ(answers, QList<int>{DesktopShareSheet::kCancelledCode});
  EXPECT_EQ(Pasteboard::string(), "before");

  answers.clear();
  choose(post(p), "复制链接和文字");
  advance(0.1);
  EXPECT_EQ(answers, QList<int>{SocialKit::kSuccessCode});
  // Copying puts the text, a newline and the link on the pasteboard; the title is left out.
  EXPECT_EQ(Pasteboard::string(), p.text + "\n" + p.url);
}

TEST_F(DesktopShareSheetTest, TheWebPageCarriesTheValuesEncodedAndSucceedsOnlyWhenOpened) {
  ActionSheet* sheet = post(sinaPost());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(titles(sheet), QStringList({"复制链接和文字", "打开网页分享", "取消"}));
  const QString dir = TestEnv::outputDir() + "/community";
  QDir().mkpath(dir);
  // Saves a screenshot of the shown sheet for people to look at. Only the save itself is checked.
  EXPECT_TRUE(window->grab().toImage().save(dir + "/share_sheet.png"));
  choose(sheet, "打开网页分享");
  advance(0.1);
  EXPECT_EQ(answers, QList<int>{SocialKit::kSuccessCode});
  ASSERT_EQ(opened.size(), 1);
  // The link and the text stay whole values: "&" and "#" add nothing.
  const QUrlQuery query(opened[0]);
  EXPECT_EQ(opened[0].host(), "service.weibo.com");
  // An unencoded "&y=2" in the link, or a "#" in the text, would change this count or cut a value
  // short.
  EXPECT_EQ(query.queryItems().size(), 2);
  EXPECT_EQ(query.queryItemValue("url", QUrl::FullyDecoded), sinaPost().url);
  EXPECT_EQ(query.queryItemValue("title", QUrl::FullyDecoded), sinaPost().text);

  // A page the opener refuses is no success.
  openerAccepts = false;
  answers.clear();
  choose(post(sinaPost()), "打开网页分享");
  advance(0.1);
  EXPECT_EQ(answers, QList<int>{DesktopShareSheet::kPageNotOpenedCode});

  // Only web pages count as pages.
  SocialPost evil = sinaPost();
  evil.platforms = {"evil"};
  EXPECT_TRUE(DesktopSocialKit::webSharePage(evil).isEmpty());
}

TEST_F(DesktopShareSheetTest, SavingThePictureKeepsTheSheetForTheShare) {
  QTemporaryDir folder;
  chosenFile = folder.filePath("shot");
  SocialPost p = sinaPost();
  p.image = QImage(40, 30, QImage::Format_RGB32);
  p.image.fill(Qt::red);
  ActionSheet* sheet = post(p);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(titles(sheet).contains("保存图片"));
  choose(sheet, "保存图片");
  advance(0.5);
  // Saving the picture sends no answer. The post is answered only once it is copied, opened or
  // cancelled.
  EXPECT_TRUE(answers.isEmpty());
  const QImage saved(chosenFile + ".png");
  EXPECT_EQ(saved.size(), QSize(40, 30));
  // The sheet is back; the share still needs a copy or a page.
  auto sheets = window->findChildren<ActionSheet*>();
  ASSERT_FALSE(sheets.isEmpty());
  choose(sheets.last(), "复制链接和文字");
  advance(0.1);
  EXPECT_EQ(answers, QList<int>{SocialKit::kSuccessCode});
}

TEST_F(DesktopShareSheetTest, WithoutASheetNothingCanBeSharedOrFollowed) {
  // With no sheet, both post and follow answer kNotAvailableCode, and each one sends one notice.
  DesktopSocialKit::setShareSheet({});
  QStringList notices;
  DesktopSocialKit::setNoticeHandler([&](const QString& text) { notices << text; });
  kit.post(sinaPost(), nullptr, [this](const SocialResponse& r) { answers << r.responseCode; });
  kit.follow(SocialPlatform::Sina, {"3000000001"},
             [this](const SocialResponse& r) { answers << r.responseCode; });
  advance(0.1);
  DesktopSocialKit::setNoticeHandler({});
  EXPECT_EQ(answers, (QList<int>{SocialKit::kNotAvailableCode, SocialKit::kNotAvailableCode}));
  EXPECT_EQ(notices.size(), 2);
  EXPECT_FALSE(kit.isQQInstalled());
  EXPECT_FALSE(kit.isQZoneInstalled());
}
