/*
 * Builds the payment alert: a dimmed full-screen view with a centred white box holding a coloured
 * title, a message whose amount suffix takes the title's colour, a divider and the confirm button.
 * The message is drawn through a rich-text document so the amount can have its own colour, while
 * messageText keeps the same words as plain text. Pressing the button only calls the finish
 * callback given at construction; the view never removes itself, so that callback decides what
 * closing does.
 */
#include "payplugin/screens/VXAlertView.h"

#include <QPainter>
#include <QTextDocument>

#include "payplugin/screens/VXColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace st {
constexpr double kBoxWidth = 300;
constexpr double kBoxHeight = 130;
constexpr double kRaise = 20;
constexpr double kTitleY = 10;
constexpr double kRowHeight = 40;
constexpr double kLineY = 89;
constexpr double kButtonY = 90;
constexpr double kTitleFont = 18;
constexpr double kMessageFont = 14;
}  // namespace st

// The message with the amount in its own colour, centred, wrapping by character.
class VXAlertMessageView : public View {
 public:
  VXAlertMessageView(const QRectF& frame, const QString& html) : View(frame), m_html(html) {}

 protected:
  // Lays the HTML out at the view's width with no margin, then moves it down by half the spare
  // height so short text sits vertically centred. For example, a 48-point view with 20 points of
  // text moves it down 14. Text taller than the view is not moved (qMax with 0) and starts at the
  // top.
  void draw(QPainter& painter, const QRectF& rect) override {
    QTextDocument doc;
    doc.setDefaultFont(Fonts::system(st::kMessageFont));
    // Set before setHtml, because a default stylesheet only applies to HTML parsed after it.
    doc.setDefaultStyleSheet(
        QStringLiteral("body { color: %1; }").arg(VXColors::messageGray().name()));
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAnywhere);
    doc.setDefaultTextOption(option);
    doc.setHtml(QStringLiteral("<body>%1</body>").arg(m_html));
    doc.setDocumentMargin(0);
    doc.setTextWidth(rect.width());
    painter.save();
    painter.translate(0, qMax(0.0, (rect.height() - doc.size().height()) / 2));
    doc.drawContents(&painter);
    painter.restore();
  }

 private:
  QString m_html;
};

VXAlertView::VXAlertView(const QString& title, const QColor& titleColor, const QString& message,
                         const QString& amountSuffix, std::function<void()> finish)
    : View(Screen::bounds()), m_finish(std::move(finish)) {
  setTag(kTag);
  setBackgroundColor(VXColors::dim());
  // Centred across the screen (x = 10 on a 320-point phone).
  const double x = (Screen::width() - st::kBoxWidth) / 2;
  // Raised 20 points above the true vertical centre.
  const double y = (Screen::height() - st::kBoxHeight) / 2 - st::kRaise;
  auto* box = new View(QRectF(x, y, st::kBoxWidth, st::kBoxHeight));
  box->setBackgroundColor(Qt::white);
  addSubview(box);

  auto* titleLabel = new Label(QRectF(0, st::kTitleY, st::kBoxWidth, st::kRowHeight));
  titleLabel->setText(title);
  titleLabel->setTextColor(titleColor);
  titleLabel->setTextAlignment(Qt::AlignCenter);
  titleLabel->setFont(Fonts::system(st::kTitleFont));
  box->addSubview(titleLabel);

  // Both parts are escaped so that a "<" or "&" in the message or amount shows as text, and only
  // the font tag is markup. An empty suffix adds nothing.
  const QString html =
      message.toHtmlEscaped() + (amountSuffix.isEmpty()
                                     ? QString()
                                     : QStringLiteral("<font color='%1'>%2</font>")
                                           .arg(titleColor.name(), amountSuffix.toHtmlEscaped()));
  m_messageText = message + amountSuffix;
  box->addSubview(
      new VXAlertMessageView(QRectF(0, st::kRowHeight, st::kBoxWidth, st::kRowHeight + 8), html));

  auto* line = new View(QRectF(0, st::kLineY, st::kBoxWidth, 1));
  line->setBackgroundColor(VXColors::lineGray());
  box->addSubview(line);

  m_button = new Button(QRectF(0, st::kButtonY, st::kBoxWidth, st::kRowHeight));
  m_button->setTitle(QStringLiteral("确认"));
  m_button->setTitleColor(VXColors::finishedGreen());
  m_button->addAction([this](Button*) { onAlertACtion(); });
  box->addSubview(m_button);
}

// Does nothing when no callback was given.
void VXAlertView::onAlertACtion() {
  if (m_finish) m_finish();
}
