#pragma once

#include <QPointer>

#include "payplugin/gateway/CSModelSupportBankInfo.h"
#include "platform/ui/TableView.h"

class ImageView;
class Label;

// A row of the supported-bank list, 55 points high: a colour bar for the
// card type (green debit, blue credit), the bank's icon and name, and its
// single and daily limits on a grey panel.
class VXSupportBankCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "SupportBankCell"
  static constexpr double kHeight = 55;

  VXSupportBankCell();

  void setBank(const CSModelSupportBankInfo& bank);

  View* colourBar() const { return m_bar; }
  ImageView* icon() const { return m_icon; }
  Label* nameLabel() const { return m_name; }
  Label* singleLimitLabel() const { return m_single; }
  Label* dailyLimitLabel() const { return m_daily; }

 private:
  View* m_bar;
  View* m_panel;
  ImageView* m_icon;
  Label* m_name;
  Label* m_single;
  Label* m_daily;
  View* m_line;
  QString m_iconAddress;
};
