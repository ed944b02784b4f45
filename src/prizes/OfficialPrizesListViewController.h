#pragma once

#include "prizes/PrizeOfferListViewController.h"

// The service's own prizes (type "0"), page by page, in the official style;
// a row opens the detail as an official prize with the pay bar (0, 0).
class OfficialPrizesListViewController : public PrizeOfferListViewController {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "OfficialPrizesList"

 protected:
  void viewDidLoad() override;
  void fetchPage(const QString& page, ExchangeCenterModel::PrizePageBlock block) override;
  void openPrize(const ExchangePrizeItem& item) override;
  bool isOfficialList() const override { return true; }
};
