/*
 * Fills the shared paged prize list with official prizes. Each page is requested as type "0" with
 * both other filters empty. A row opens the detail with that row's prize id and its exchange id.
 */
#include "prizes/OfficialPrizesListViewController.h"

#include "core/ui/FLNavBar.h"

const QString OfficialPrizesListViewController::kIdentifier = QStringLiteral("OfficialPrizesList");

void OfficialPrizesListViewController::viewDidLoad() {
  setTitle(QStringLiteral("官方兑"));
  PrizeOfferListViewController::viewDidLoad();
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  updatePrizesList();
}

void OfficialPrizesListViewController::fetchPage(const QString& page,
                                                 ExchangeCenterModel::PrizePageBlock block) {
  ExchangeCenterModel::sharedModel().queryPrizeList(page, QStringLiteral("0"), QString(), QString(),
                                                    std::move(block));
}

void OfficialPrizesListViewController::openPrize(const ExchangePrizeItem& item) {
  pushDetail(0, 0, item.prizeid(), item.exchangeid());
}
