#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "UiTestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"

// Pictures of the controls in build/screens/kit/ for people to look at, and
// the differences between states that must show.
class KitRenderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window->setBackgroundColor(QColor(0xf2, 0xf2, 0xf2));
    QDir().mkpath(TestEnv::outputDir() + "/kit");
  }
  QImage shoot(const QString& name, const QRectF& area) {
    const QImage img = window->grab(area.toAlignedRect()).toImage();
    EXPECT_TRUE(img.save(TestEnv::outputDir() + "/kit/" + name + ".png")) << name.toStdString();
    return img;
  }
};

TEST_F(KitRenderTest, ActionSheet) {
  auto* content = new Label(QRectF(20, 80, 335, 40));
  content->setText("商家电话 13800138000");
  window->addSubview(content);
  auto* sheet = new ActionSheet("联系电话:13800138000", {"呼叫", "复制"}, "取消");
  sheet->setDestructiveButtonIndex(0);
  sheet->show();
  advance(0.5);
  const QImage img = shoot("action_sheet", window->bounds());
  // The backdrop dims the content, the panel is light.
  EXPECT_LT(qGray(img.pixel(5, 5)), 0xf2 - 30);
  EXPECT_GT(qGray(img.pixel(187, int(window->bounds().height()) - 40)), 200);
}

TEST_F(KitRenderTest, SwitchOffAndOn) {
  auto* toggle = new Switch(QRectF(20, 20, 0, 0));
  window->addSubview(toggle);
  const QRectF area(10, 10, 71, 51);
  const QImage off = shoot("switch_off", area);
  toggle->setOn(true, true);
  advance(0.5);
  const QImage on = shoot("switch_on", area);
  EXPECT_NE(off, on);
  // The knob is white at its side; the track's colour shows at the other.
  EXPECT_EQ(QColor(on.pixel(10 + 40, 10 + 15)).rgb(), QColor(Qt::white).rgb());
  EXPECT_EQ(QColor(on.pixel(10 + 8, 10 + 15)).rgb(), toggle->onTintColor().rgb());
  EXPECT_EQ(QColor(off.pixel(10 + 12, 10 + 15)).rgb(), QColor(Qt::white).rgb());
}

TEST_F(KitRenderTest, PageControl) {
  auto* strip = new View(QRectF(0, 0, 375, 37));
  strip->setBackgroundColor(QColor(0x33, 0x33, 0x33));
  window->addSubview(strip);
  auto* dots = new PageControl(strip->bounds());
  dots->setNumberOfPages(4);
  dots->setCurrentPage(1);
  strip->addSubview(dots);
  const QImage img = shoot("page_control", strip->frame());
  const int y = 18;
  const double first = 187.5 - 1.5 * PageControl::kDotPitch;
  EXPECT_EQ(QColor(img.pixel(int(first + PageControl::kDotPitch), y)).rgb(),
            QColor(Qt::white).rgb());
  EXPECT_LT(qGray(img.pixel(int(first), y)), 0xd0);  // the others are dimmer
  EXPECT_GT(qGray(img.pixel(int(first), y)), 0x40);
  dots->setNumberOfPages(1);
  dots->setHidesForSinglePage(true);
  const QImage single = window->grab(strip->frame().toAlignedRect()).toImage();
  EXPECT_EQ(QColor(single.pixel(187, y)).rgb(), QColor(0x33, 0x33, 0x33).rgb());
}

TEST_F(KitRenderTest, TextViewPlaceholderAndText) {
  auto* view = new TextView(QRectF(15, 15, 345, 110));
  view->setCornerRadius(6);
  view->setBorderWidth(0.5);
  view->setBorderColor(QColor(0xcc, 0xcc, 0xcc));
  window->addSubview(view);
  const QRectF area(5, 5, 365, 130);
  const QImage empty = window->grab(area.toAlignedRect()).toImage();
  view->setPlaceholder("请输入您的意见和建议，我们会认真对待每一条反馈");
  const QImage placeholder = shoot("text_view_placeholder", area);
  EXPECT_NE(placeholder, empty);
  view->setText("界面很好看。\n希望增加更多商家！");
  const QImage text = shoot("text_view_text", area);
  view->setPlaceholder(QString());
  const QImage textOnly = window->grab(area.toAlignedRect()).toImage();
  EXPECT_NE(text, placeholder);
  EXPECT_EQ(text, textOnly);  // no placeholder under the text
}

namespace {
// A picture `size` points square: red with a 5-point blue frame, or all red.
Image framedPicture(int size, bool framed) {
  QPixmap pm(size, size);
  pm.fill(Qt::red);
  if (framed) {
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::blue);
    const int s = size, t = 5;
    p.drawRect(0, 0, s, t);
    p.drawRect(0, s - t, s, t);
    p.drawRect(0, 0, t, s);
    p.drawRect(s - t, 0, t, s);
  }
  return Image(pm);
}
bool reddish(QRgb c) {
  return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool bluish(QRgb c) {
  return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80;
}
}  // namespace

// Caps of exactly half the picture leave no middle: the pixel where they meet
// stretches, as the phone does, so panels and buttons drawn so are whole.
TEST_F(KitRenderTest, StretchedPicturesWithHalfCapsDrawTheirMiddle) {
  for (const int size : {20, 21}) {
    SCOPED_TRACE(size);
    const Image picture = framedPicture(size, false);
    const double half = size / 2.0;
    auto* panel = new ImageView(QRectF(20, 100, 300, 120));
    panel->setImage(picture.resizableImageWithCapInsets(EdgeInsets{half, half, half, half}));
    window->addSubview(panel);
    auto* button = new Button(QRectF(20, 300, 300, 44));
    button->setBackgroundImage(picture.resizableImageWithCapInsets(EdgeInsets{0, half, 0, half}));
    window->addSubview(button);
    const QImage img =
        shoot(size == 20 ? "stretched_half_caps" : "stretched_half_caps_odd", window->bounds());
    for (const QPoint at : {QPoint(170, 160), QPoint(40, 160), QPoint(170, 105), QPoint(170, 322)})
      EXPECT_TRUE(reddish(img.pixel(at))) << at.x() << "," << at.y();
    panel->dispose();
    button->dispose();
  }
}

// A picture larger than its button shrinks into it, whole; one that fits keeps
// its size.
TEST_F(KitRenderTest, ButtonPicturesShrinkIntoTheirButton) {
  auto* share = new Button(QRectF(100, 100, 40, 40));
  share->setImage(framedPicture(50, true));
  window->addSubview(share);
  auto* small = new Button(QRectF(200, 100, 40, 40));
  small->setImage(framedPicture(20, true));
  window->addSubview(small);
  const QImage img = shoot("button_picture_fit", QRectF(0, 0, 375, 200));
  // The frame shows on all four sides of the 40-point button.
  for (const QPoint at : {QPoint(101, 120), QPoint(138, 120), QPoint(120, 101), QPoint(120, 138)})
    EXPECT_TRUE(bluish(img.pixel(at))) << at.x() << "," << at.y();
  EXPECT_TRUE(reddish(img.pixel(120, 120)));
  // The small picture sits in the middle at its own size.
  EXPECT_TRUE(bluish(img.pixel(211, 120)));
  EXPECT_FALSE(reddish(img.pixel(205, 120)) || bluish(img.pixel(205, 120)));
}

// A disabled button with no disabled look of its own draws its pictures in
// grey, and a tap on it does nothing; one with its own disabled picture shows
// that.
TEST_F(KitRenderTest, DisabledButtonsLookDisabled) {
  const Image red = framedPicture(20, false);
  auto make = [&](double y) {
    auto* b = new Button(QRectF(20, y, 300, 44));
    b->setBackgroundImage(red.resizableImageWithCapInsets(EdgeInsets{0, 10, 0, 10}));
    b->setTitle("下一步");
    window->addSubview(b);
    return b;
  };
  make(100);
  Button* disabled = make(200);
  disabled->setEnabled(false);
  Button* own = make(300);
  own->setBackgroundImage(framedPicture(20, true), Button::Disabled);
  own->setEnabled(false);
  int taps = 0;
  disabled->addAction([&taps](Button*) { ++taps; });
  const QImage img = shoot("button_disabled", window->bounds());
  EXPECT_TRUE(reddish(img.pixel(30, 122)));
  const QRgb grey = img.pixel(30, 222);
  EXPECT_LT(std::abs(qRed(grey) - qGreen(grey)), 8);
  EXPECT_LT(std::abs(qRed(grey) - qBlue(grey)), 8);
  EXPECT_LT(qRed(grey), 200);
  EXPECT_TRUE(bluish(img.pixel(21, 322)));
  EXPECT_TRUE(Touch::tap(disabled));
  EXPECT_EQ(taps, 0);
}
