/*
 * Builds a fixed-size window with a header, three labels and five buttons, and switches between
 * three states. Loading shows only the status text; order shows the subject, the amount and the
 * four choice buttons; refusal shows the message and the back button. The buttons only emit
 * signals, and closeEvent tells a user's close from closeQuietly through m_closingByCode.
 */
#include "platform/AlipayPageWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace st {
constexpr int kWidth = 360;
constexpr int kHeight = 480;
constexpr int kMargin = 24;
constexpr int kButtonHeight = 44;
constexpr char kHeaderColor[] = "#1677ff";
constexpr char kPayColor[] = "#1677ff";
constexpr char kOtherColor[] = "#eeeeee";
}  // namespace st

AlipayPageWindow::AlipayPageWindow() {
  setWindowTitle(QStringLiteral("支付宝收银台"));
  setFixedSize(st::kWidth, st::kHeight);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("AlipayPageWindow { background: white; }"));
  auto* layout = new QVBoxLayout(this);
  // There is no top margin, so the header reaches the window's top edge; the bottom keeps kMargin
  // below the last button.
  layout->setContentsMargins(0, 0, 0, st::kMargin);
  auto* header = new QLabel(QStringLiteral("收银台"));
  header->setAlignment(Qt::AlignCenter);
  header->setFixedHeight(56);
  header->setStyleSheet(QStringLiteral("background: %1; color: white; font-size: 18px;")
                            .arg(QLatin1String(st::kHeaderColor)));
  layout->addWidget(header);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(st::kMargin, st::kMargin, st::kMargin, 0);
  body->setSpacing(12);
  m_subject = new QLabel;
  m_subject->setAlignment(Qt::AlignCenter);
  m_subject->setWordWrap(true);
  m_subject->setStyleSheet(QStringLiteral("color: #333333; font-size: 16px;"));
  m_amount = new QLabel;
  m_amount->setAlignment(Qt::AlignCenter);
  m_amount->setStyleSheet(QStringLiteral("color: #111111; font-size: 32px;"));
  m_status = new QLabel;
  m_status->setAlignment(Qt::AlignCenter);
  m_status->setWordWrap(true);
  m_status->setStyleSheet(QStringLiteral("color: #888888; font-size: 13px;"));
  body->addWidget(m_subject);
  body->addWidget(m_amount);
  body->addWidget(m_status);
  body->addStretch();
  // Each button's code is what choiceMade carries, and the service passes that same code on to the
  // page's choose; only 9000 gets the highlighted style.
  const std::pair<int, QString> choices[] = {{9000, QStringLiteral("确认付款")},
                                             {8000, QStringLiteral("处理中")},
                                             {4000, QStringLiteral("付款失败")},
                                             {6001, QStringLiteral("取消")}};
  for (const auto& [code, label] : choices) {
    auto* button = new QPushButton(label);
    button->setFixedHeight(st::kButtonHeight);
    const bool pay = code == 9000;
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 4px; "
                                         "background: %1; color: %2; font-size: 16px; }")
                              .arg(QLatin1String(pay ? st::kPayColor : st::kOtherColor),
                                   pay ? QStringLiteral("white") : QStringLiteral("#333333")));
    // The code is captured by value, so each button keeps its own code after the loop ends.
    connect(button, &QPushButton::clicked, this, [this, code = code] { Q_EMIT choiceMade(code); });
    body->addWidget(button);
    // m_choices lets the show methods and setBusy reach all four choice buttons at once.
    m_choices << button;
  }
  m_back = new QPushButton(QStringLiteral("返回"));
  m_back->setFixedHeight(st::kButtonHeight);
  m_back->setStyleSheet(QStringLiteral(
      "QPushButton { border: none; border-radius: 4px; background: #eeeeee; font-size: 16px; }"));
  connect(m_back, &QPushButton::clicked, this, &AlipayPageWindow::refusalAccepted);
  body->addWidget(m_back);
  layout->addLayout(body);
  // The window starts in the loading state, with every button hidden.
  showLoading();
}

void AlipayPageWindow::showLoading() {
  m_subject->clear();
  m_amount->clear();
  m_status->setText(QStringLiteral("正在加载…"));
  for (auto* b : m_choices)
    b->setVisible(false);
  m_back->setVisible(false);
}

void AlipayPageWindow::showOrder(const QString& subject, const QString& totalFee) {
  m_subject->setText(subject);
  // The amount is shown as the page sent it, after a yuan sign; for example, "12.50" reads ¥12.50.
  m_amount->setText(QStringLiteral("¥%1").arg(totalFee));
  m_status->clear();
  for (auto* b : m_choices)
    b->setVisible(true);
  m_back->setVisible(false);
}

void AlipayPageWindow::showRefusal(const QString& message) {
  m_subject->clear();
  m_amount->clear();
  m_status->setText(message);
  for (auto* b : m_choices)
    b->setVisible(false);
  m_back->setVisible(true);
}

// Only the four choice buttons are disabled; the back button is left as it is.
void AlipayPageWindow::setBusy(bool busy) {
  for (auto* b : m_choices)
    b->setEnabled(!busy);
}

void AlipayPageWindow::closeQuietly() {
  // The flag makes closeEvent skip closedByUser, so a close by the service is not taken for the
  // user cancelling.
  m_closingByCode = true;
  close();
}

void AlipayPageWindow::closeEvent(QCloseEvent* event) {
  if (!m_closingByCode) Q_EMIT closedByUser();
  // The close is always accepted; the window never refuses to close.
  event->accept();
}
