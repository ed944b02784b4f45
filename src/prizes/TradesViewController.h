#pragma once

#include <QPointer>

#include "prizes/PrizeOfferListViewController.h"

class Button;
class PrizeSearchView;

// The trade market: other users' offers ("1") and the user's own
// transactions ("2"), with a search by word or class. A first page fetched
// with a word or class switches to search mode (back item, only the
// prize-pool button); back drops the word, then the class. Rows open the
// detail as a user's prize with the offers bar (1, 1). The lists follow the
// signed-in account: a guest sees no rows, and the lists, the search and the
// prize pool ask a guest to sign in.
class TradesViewController : public PrizeOfferListViewController {
  Q_OBJECT
 public:
  static const QString kStoryboard;  // "PrizeTrade"
  static const QString kIdentifier;  // "TradesNav"

  ~TradesViewController() override;

  QString tradetype() const { return m_tradetype; }
  QString searchWords() const { return m_searchWords; }
  QString searchType() const { return m_searchType; }
  bool isSearchMode() const { return m_searchMode; }
  PrizeSearchView* searchView() const { return m_searchView; }
  Button* userSellBut() const { return m_userSell; }
  Button* myTradeBut() const { return m_myTrade; }

  void UserSell();
  void MyTransaction();
  void showSearchView();
  void goPrizePool();
  void backAction();

 protected:
  void viewDidLoad() override;
  void fetchPage(const QString& page, ExchangeCenterModel::PrizePageBlock block) override;
  void openPrize(const ExchangePrizeItem& item) override;
  bool mayLoad() const override;
  void firstPageArrived() override;
  double tableTop() const override;

 private:
  void addSearchItemBar();
  void deleteSearchItemBar();
  void selectList(const QString& type);
  // True when a user is signed in; otherwise presents the sign-in.
  bool signInFirst();

  QString m_tradetype = QStringLiteral("1");
  QString m_searchWords;
  QString m_searchType;
  bool m_searchMode = false;
  QPointer<PrizeSearchView> m_searchView;
  Button* m_userSell = nullptr;
  Button* m_myTrade = nullptr;
};
