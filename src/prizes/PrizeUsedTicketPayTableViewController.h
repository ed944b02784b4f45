#pragma once

#include "prizes/PrizeUseRMBPayViewController.h"

class ImageView;

// Paying an unpaid prize that stands for goods
// ("Pay"/"PrizeUsedTicketPayTableViewController"): the goods' name and real
// price on top, the prize itself in a ticket row (name and picture), then the
// same payment as PrizeUseRMBPayViewController with buy type "0".
class PrizeUsedTicketPayTableViewController : public PrizeUseRMBPayViewController {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "PrizeUsedTicketPayTableViewController"

  Label* ticketLabel() const { return m_ticketLabel; }
  ImageView* ticketImageView() const { return m_ticketImageView; }

 protected:
  bool hasTicket() const override { return true; }
  QString orderBuytype() const override { return QStringLiteral("0"); }
  void fillTicket() override;
  void buildRows() override;

 private:
  View* m_background5 = nullptr;
  Label* m_ticketLabel = nullptr;
  ImageView* m_ticketImageView = nullptr;
};
