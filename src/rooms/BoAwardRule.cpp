/*
 * A rules panel: a background image stretched from its middle, with a painted text view over it.
 * setBoAwardRuleType picks the coin-room or paid-room rules for that view. Size and font both step
 * up on screens taller than 568 points. On every paint the text view lays each rule line out as
 * its own paragraph with the panel's spacing.
 */
#include "rooms/BoAwardRule.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
namespace st {
constexpr double kWidth = 250;
constexpr double kHeight = 290;
constexpr double kGrow = 1.2;
constexpr double kSmallScreen = 568;
constexpr double kTextInsetX = 18;
constexpr double kTextTop = 30;
constexpr double kLineSpacing = 3;
constexpr double kParagraphSpacing = 6;
}  // namespace st

// The rule text with the panel's line and paragraph spacing.
class RuleText : public View {
 public:
  // Touches go to the panel, not to the text.
  explicit RuleText(const QRectF& frame) : View(frame) { setUserInteractionEnabled(false); }
  void setContent(const QString& text, const QFont& font) {
    m_text = text;
    m_font = font;
    // Painted, so told to screen readers (and whatever reads the screen) here.
    setAccessibleName(text);
    setNeedsDisplay();
  }

 protected:
  void draw(QPainter& painter, const QRectF&) override {
    // Rebuilt on each paint from the stored text and font.
    QTextDocument doc;
    doc.setDefaultFont(m_font);
    doc.setDocumentMargin(0);
    doc.setTextWidth(bounds().width());
    QTextCursor cursor(&doc);
    QTextBlockFormat block;
    // Adds 3 points between lines; each paragraph also gets 6 below it.
    block.setLineHeight(st::kLineSpacing, QTextBlockFormat::LineDistanceHeight);
    block.setBottomMargin(st::kParagraphSpacing);
    QTextCharFormat chars;
    chars.setForeground(QColor(0x33, 0x33, 0x33));
    const QStringList paragraphs = m_text.split('\n');
    for (int i = 0; i < paragraphs.size(); ++i) {
      // The document starts with one empty block. The first line takes it and later lines open new
      // ones, so no blank paragraph leads.
      if (i == 0)
        cursor.setBlockFormat(block);
      else
        cursor.insertBlock(block);
      cursor.insertText(paragraphs.at(i), chars);
    }
    painter.save();
    doc.drawContents(&painter, bounds());
    painter.restore();
  }

 private:
  QString m_text;
  QFont m_font;
};
}  // namespace

const QString BoAwardRule::kCoinRules = QStringLiteral(
    "1、博奖需消耗一定的摇币，一旦参与，无论中奖与否皆不返还。\n"
    "2、每个博奖房间每人可参与3次，每次消耗固定的摇币，以掷骰子的方式，保留掷出的最高点数。\n"
    "3、房间人满或房间时限到则开奖，摇出最高点数者获得该房间奖品（如有最高点数相同者则随机抽取其中"
    "一位中奖）\n"
    "4、本活动解释权归蕨光灯公司所有。\n"
    "5、本活动提供奖品皆与苹果公司无关。");

const QString BoAwardRule::kPaidRules = QStringLiteral(
    "1、每次抽奖都需支付一定金额，每扣费一次获得一个固定的博奖码；\n"
    "2、房间人满或到期满足最低开奖人数则开奖，系统从该房间的博奖码中随机抽取中奖号码；\n"
    "3、博奖房间开放时间到期后，未中奖的用户将自动返还之前博奖的费用至用户在蕨光灯的账户余额中；\n"
    "4、若不满足开奖条件，博奖费用将全额返还至参与的用户账户余额中；\n"
    "5、以上活动解释权归蕨光灯科技，如有疑问请致电蕨光灯科技咨询；\n"
    "6、本活动以及活动提供的奖品与苹果公司无关；");

BoAwardRule::BoAwardRule() {
  const bool tall = Screen::height() > st::kSmallScreen;
  // Width is 250, or 300 on tall screens; height is 290 x 1.2 = 348 on every screen.
  setFrame(QRectF(0, 0, st::kWidth * (tall ? st::kGrow : 1), st::kHeight * st::kGrow));
  const Image back = Image::named(QStringLiteral("bj_ruleBG"));
  const QSizeF s = back.size();
  m_back = new ImageView(bounds());
  // Cap insets of half the image each way leave only its middle to stretch, keeping the corners
  // intact.
  m_back->setImage(back.resizableImageWithCapInsets(
      EdgeInsets{s.height() / 2, s.width() / 2, s.height() / 2, s.width() / 2}));
  m_back->setAutoresizingMask(FlexibleAll);
  addSubview(m_back);
  auto* text =
      new RuleText(QRectF(st::kTextInsetX, st::kTextTop, bounds().width() - 2 * st::kTextInsetX,
                          bounds().height() - st::kTextTop - 16));
  // On a tall screen the text area is 300 - 36 = 264 wide and 348 - 30 - 16 = 302 high.
  addSubview(text);
  m_textView = text;
  setBoAwardRuleType(0);
}

void BoAwardRule::setBoAwardRuleType(int type) {
  m_type = type;
  // Any type other than 0 or 1 shows no text.
  m_text = type == 0 ? kCoinRules : type == 1 ? kPaidRules : QString();
  const bool tall = Screen::height() > st::kSmallScreen;
  static_cast<RuleText*>(m_textView)->setContent(m_text, Fonts::system(tall ? 14 : 12));
}
