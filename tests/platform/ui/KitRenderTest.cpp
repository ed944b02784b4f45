#include <QDir>
#include <QImage>

#include "UiTestSupport.h"
#include "platform/ui/ActionSheet.h"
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
