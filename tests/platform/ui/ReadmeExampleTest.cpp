#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// The screen and pop-up examples of src/platform/ui/README.md, copied
// verbatim: they must match the README (change both together). This binary
// links the kit only, so the examples stay kit-only.
namespace {

// clang-format off
class CoinRuleViewController : public ViewController {
 protected:
  void viewDidLoad() override {
    setTitle("金币规则");
    auto* back = new Button(QRectF(0, 0, 40, 40));
    back->setImage(Image::named("back_btn_w"));
    back->addAction([this](Button*) { close(); });
    navigationItem()->setLeftBarButtonItem(back);
    view()->setBackgroundColor(QColor(0xf2, 0xf2, 0xf2));

    auto* text = new Label(QRectF(15, 20, view()->bounds().width() - 30, 200));
    text->setNumberOfLines(0);
    text->setFont(Fonts::system(14));
    text->setText("每摇一次消耗一次机会……");
    text->setAlpha(0);
    view()->addSubview(text);

    auto* ok = new Button(QRectF(40, 250, view()->bounds().width() - 80, 40));
    ok->setBackgroundImage(Image::named("jcxq_105_c"));
    ok->setTitle("知道了");
    ok->addAction([this](Button*) { close(); });
    view()->addSubview(ok);

    View::animate(0.3, [text] { text->setAlpha(1); });
  }

 private:
  void close() {
    if (NavigationController* nav = navigationController()) nav->popViewController(true);
  }
};

void registerRuleScreens() {
  Storyboard::registerScreen("Rule", "CoinRule", [] { return new CoinRuleViewController; });
}

class SellerPhonePopView : public View {
 public:
  SellerPhonePopView() : View(Screen::bounds()) {
    setBackgroundColor(QColor(0, 0, 0, 77));
    m_box = new View(QRectF(30, 200, Screen::width() - 60, 180));
    m_box->setBackgroundColor(Qt::white);
    m_box->setCornerRadius(8);
    addSubview(m_box);
    addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
      if (!m_box->frame().contains(r->locationInView(this))) dismiss();
    }));
  }
  void show() {
    if (!Application::addViewToFront(this)) return;  // no window: freed later
    setAlpha(0);
    View::animate(0.25, [this] { setAlpha(1); });
  }
  void dismiss() {
    if (m_closing) return;
    m_closing = true;
    View::animate(0.25, [this] { setAlpha(0); }, [this](bool) { removeFromSuperview(); });
  }

 private:
  View* m_box;
  bool m_closing = false;
};
// clang-format on

}  // namespace

using ReadmeExampleTest = UiTest;

// The screen is only reachable through the storyboard name and screen name that
// registerRuleScreens registered, so the registration has to run before instantiate.
TEST_F(ReadmeExampleTest, ScreenLoadsFromItsStoryboardAndGoesBack) {
  registerRuleScreens();
  ViewController* rule = Storyboard::instantiate("Rule", "CoinRule");
  ASSERT_NE(rule, nullptr);
  auto* nav = new NavigationController(new ViewController);
  window->setRootViewController(nav);
  nav->pushViewController(rule, false);
  // Half a second covers the 0.3 s fade-in that viewDidLoad starts on the label, so its
  // presentation alpha reads 1 further down.
  advance(0.5);
  EXPECT_TRUE(rule->isVisible());
  EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "金币规则");
  ASSERT_NE(rule->navigationItem()->leftBarButtonItem(), nullptr);
  QList<Label*> labels;
  Button* ok = nullptr;
  // Only the direct subviews of view() are scanned; viewDidLoad hands the back button to the
  // navigation item and never adds it to view(), so the single Button found here is the one titled
  // "知道了".
  for (View* v : rule->view()->subviews()) {
    if (auto* label = qobject_cast<Label*>(v)) labels << label;
    if (auto* button = qobject_cast<Button*>(v)) ok = button;
  }
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), "每摇一次消耗一次机会……");
  EXPECT_EQ(labels[0]->presentationAlpha(), 1);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->currentTitle(), "知道了");

  // Both buttons call close(), which pops the rule screen and leaves only the root controller,
  // hence a stack of one.
  Touch::tap(ok);
  advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
  // A fresh instance exercises the other path into close(): the back button in the navigation bar.
  nav->pushViewController(Storyboard::instantiate("Rule", "CoinRule"), false);
  advance(0.5);
  Touch::tap(nav->topViewController()->navigationItem()->leftBarButtonItem());
  advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(ReadmeExampleTest, PopUpShowsOnTheFrontWindowAndClosesByATapOutside) {
  // The QPointer lets the test watch the pop-up's lifetime; it is expected to become null once the
  // dismiss animation has removed the view.
  QPointer<SellerPhonePopView> popup = new SellerPhonePopView;
  popup->show();
  // show() puts the pop-up straight onto the front window, which here is the fixture's window.
  EXPECT_EQ(popup->superview(), window.get());
  advance(0.3);
  EXPECT_EQ(popup->presentationAlpha(), 1);
  // The box spans y 200 to 380 in screen points and the pop-up covers the whole screen, so y 280
  // lands inside the box and the tap handler does not dismiss.
  Touch::tap(window.get(), QPointF(187, 280));  // in the box: stays
  advance(0.5);
  ASSERT_FALSE(popup.isNull());
  EXPECT_EQ(popup->presentationAlpha(), 1);
  // y 100 is above the box, so this tap starts the fade-out.
  Touch::tap(window.get(), QPointF(187, 100));
  // m_closing is already set, so dismiss returns at once and no second fade or removal is started;
  // 0.5 s then outlasts the 0.25 s fade.
  Touch::tap(window.get(), QPointF(187, 100));  // a second tap while it fades
  advance(0.5);
  EXPECT_TRUE(popup.isNull());
  EXPECT_TRUE(window->subviews().isEmpty());
}

TEST_F(ReadmeExampleTest, ExamplesHereMatchTheReadme) {
  const QString source = qEnvironmentVariable("FL_SOURCE_DIR");
  // Without the source root the files cannot be found, so the test is skipped rather than failed.
  if (source.isEmpty()) GTEST_SKIP() << "FL_SOURCE_DIR is not set (ctest sets it)";
  QFile readme(source + "/src/platform/ui/README.md");
  QFile self(source + "/tests/platform/ui/ReadmeExampleTest.cpp");
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  ASSERT_TRUE(self.open(QIODevice::ReadOnly));
  const QString readmeText = QString::fromUtf8(readme.readAll());
  const QString selfText = QString::fromUtf8(self.readAll());
  // The lazy capture takes each block body up to its own closing fence, and
  // DotMatchesEverythingOption lets the dot cross newlines.
  const QRegularExpression block("```cpp\\n(.*?)```",
                                 QRegularExpression::DotMatchesEverythingOption);
  int blocks = 0;
  for (const auto& match : block.globalMatch(readmeText)) {
    ++blocks;
    // On a mismatch, the first 60 characters of the block are printed to show which block differs.
    EXPECT_TRUE(selfText.contains(match.captured(1))) << match.captured(1).left(60).toStdString();
  }
  // Exactly the screen block and the pop-up block are expected; a new cpp block in the README
  // needs its copy here and this count raised.
  EXPECT_EQ(blocks, 2);
}
