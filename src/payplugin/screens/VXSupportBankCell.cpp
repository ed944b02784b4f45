/*
 * Builds one supported-bank row in the constructor: a 10-point colour bar at the left, then a
 * panel holding the icon, the bold name, two right-aligned limit labels at y 7 and 27, and a
 * one-point separator at the bottom. The table reuses cells, so setBank resets every field for the
 * new bank and clears the icon. It then starts an image fetch whose result is applied only while
 * the cell still shows the same icon address.
 */
#include "payplugin/screens/VXSupportBankCell.h"

#include "payplugin/gateway/VXTaskManager.h"
#include "payplugin/screens/VXColors.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace st {
constexpr double kBarWidth = 10;
constexpr double kPanelX = 10;
const QRectF kIcon(11, 15, 26, 24);
constexpr double kNameX = 47;
constexpr double kNameWidth = 150;
constexpr double kLimitWidth = 150;
constexpr double kLimitRight = 10;  // from the panel's right edge
constexpr double kSingleY = 7;
constexpr double kDailyY = 27;
constexpr double kLimitHeight = 20;
constexpr double kFont = 12;
constexpr double kLineY = 54;
const QString kDebit = QStringLiteral("DEBIT_CARD");
}  // namespace st

const QString VXSupportBankCell::kIdentifier = QStringLiteral("SupportBankCell");

VXSupportBankCell::VXSupportBankCell() : TableViewCell(kIdentifier) {
  const double width = Screen::width();
  const double panelWidth = width - st::kPanelX;
  setFrame(QRectF(0, 0, width, kHeight));
  setBackgroundColor(VXColors::background());
  m_bar = new View(QRectF(0, 0, st::kBarWidth, kHeight));
  contentView()->addSubview(m_bar);
  m_panel = new View(QRectF(st::kPanelX, 0, panelWidth, kHeight));
  m_panel->setBackgroundColor(VXColors::background());
  contentView()->addSubview(m_panel);
  m_icon = new ImageView(st::kIcon);
  m_panel->addSubview(m_icon);
  m_name = new Label(QRectF(st::kNameX, 0, st::kNameWidth, kHeight));
  m_name->setFont(Fonts::boldSystem(st::kFont));
  m_name->setTextColor(VXColors::legendText());
  m_panel->addSubview(m_name);
  // For example, on a 375-point screen the panel is 365 wide and both limit labels start at 365 −
  // 10 − 150 = 205.
  const double limitX = panelWidth - st::kLimitRight - st::kLimitWidth;
  // Captures limitX and the panel by reference; it is only called within this constructor.
  auto limit = [&](double y) {
    auto* label = new Label(QRectF(limitX, y, st::kLimitWidth, st::kLimitHeight));
    label->setFont(Fonts::system(st::kFont));
    label->setTextColor(VXColors::limitGray());
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_panel->addSubview(label);
    return label;
  };
  m_single = limit(st::kSingleY);
  m_daily = limit(st::kDailyY);
  m_line = new View(QRectF(0, st::kLineY, panelWidth, 1));
  m_line->setBackgroundColor(VXColors::separator());
  m_panel->addSubview(m_line);
}

void VXSupportBankCell::setBank(const CSModelSupportBankInfo& bank) {
  // Only an exact "DEBIT_CARD" gives green; any other value gives blue.
  m_bar->setBackgroundColor(bank.cardType == st::kDebit ? VXColors::finishedGreen()
                                                        : VXColors::creditBlue());
  m_name->setText(bank.bankName);
  m_single->setText(QStringLiteral("笔限%1").arg(bank.singleLimit));
  m_daily->setText(QStringLiteral("日限%1").arg(bank.dailyLimit));
  // Cleared before any fetch, so a reused cell never shows the previous bank's icon while waiting.
  m_icon->setImage(Image());
  // Recorded even when empty, so a fetch still pending for an earlier bank is ignored when it
  // lands.
  m_iconAddress = bank.smallIcon;
  if (bank.smallIcon.isEmpty()) return;
  // From the plugin's icon cache, or downloaded; the row may show another
  // bank by the time the data comes.
  QPointer<VXSupportBankCell> self(this);
  const QString address = bank.smallIcon;
  VXTaskManager::defaultManager().createGetImage(address, [self, address](const QByteArray& data) {
    // A reply for an address this cell no longer shows is dropped.
    if (!self || self->m_iconAddress != address) return;
    self->m_icon->setImage(Image::fromData(data));
  });
}
