#pragma once

#include <QPointer>

#include "prizes/PrizeOfferListViewController.h"

class PrizeSearchView;

// The prizes bought with coins, with a search by word (prize name) or class
// (exchange type). A row opens the detail as an ad prize with the pay bar
// (3, 0), the prize id standing for both ids. The back item drops the word,
// then the class, then leaves.
class ExchangePrizeListViewController : public PrizeOfferListViewController {
  Q_OBJECT
 public:
  static const QString kIdentifier;  // "ExchangePrizeList"

  ~ExchangePrizeListViewController() override;

  QString searchWords() const { return m_searchWords; }
  QString searchType() const { return m_searchType; }
  PrizeSearchView* searchView() const { return m_searchView; }
  void showSearchView();
  void backAction();
  bool hasSearchItem() const;

 protected:
  void viewDidLoad() override;
  void fetchPage(const QString& page, ExchangeCenterModel::PrizePageBlock block) override;
  void openPrize(const ExchangePrizeItem& item) override;
  bool showsEmptyOnFailure() const override { return false; }
  void firstPageArrived() override;

 private:
  void addSearchItemBar();
  void deleteSearchItemBar();
  void searchAgain();

  QString m_searchWords;
  QString m_searchType;
  QPointer<PrizeSearchView> m_searchView;
};
