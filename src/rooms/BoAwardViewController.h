#pragma once

#include <QList>
#include <QPointer>

#include "api/BoAwardRecords.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/RefreshViews.h"

class BoAwardJoin;
class BoAwardRule;
class BoAwardViewCollectionViewCell;
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class ScrollView;

// The treasure-room lobby, the side menu's "博奖": one room prize per page
// with its countdown, what joining costs, the join button (which enters a
// room already joined), the prize detail, the rules of the selected room and
// the user's room history. A pull past the first page, and the reload button
// of an empty list, load the prizes again. The rooms follow the signed-in
// account; a guest sees none, and joining, the history and the reload button
// ask a guest to sign in.
class BoAwardViewController : public BaseViewController, public RigetRefreshDelegate {
  Q_OBJECT
 public:
  static constexpr char kStoryboard[] = "BoAward";
  static constexpr char kIdentifier[] = "BoAwardNav";
  static constexpr double kHintCycle = 1.0;

  BoAwardViewController();
  ~BoAwardViewController() override;

  void updateADListData();
  void updateDiceInfo();
  void updateADContentViewsIndex(int index);
  void showRuleView();
  void hideRuleView();
  void showLeftMenu();

  void boAwardHistoryPressed();
  void awardsButtonPressed();
  void ruleButtonPressed();
  void boAwardPressed();

  void rightRefreshDidTriggerRefresh(RightRefreshView*) override;
  bool rightRefreshDataSourceIsLoading(RightRefreshView*) override { return m_isLoading; }

  const QList<BoAwardPrizeItem>& adListArray() const { return m_adListArray; }
  int oldSelectedIndex() const { return m_oldSelectedIndex; }
  bool isLoading() const { return m_isLoading; }
  ScrollView* adCollectionView() const { return m_collection; }
  QList<BoAwardViewCollectionViewCell*> cells() const { return m_cells; }
  BoAwardRule* ruleView() const { return m_ruleView; }
  Label* boAwardNeedCoin() const { return m_needCoin; }
  Label* boDiceTitle() const { return m_diceTitle; }
  Button* boAwardButton() const { return m_awardButton; }
  Button* ruleButton() const { return m_ruleButton; }
  Button* awardButton() const { return m_prizeButton; }
  Button* historyButton() const { return m_historyButton; }
  ImageView* arrowsRunLeftImageView() const { return m_arrowLeft; }
  ImageView* arrowsRunRightImageView() const { return m_arrowRight; }
  RefreshBtnView* refreshBtn() const { return m_refreshBtn; }
  BoAwardJoin* join() const { return m_join; }

 protected:
  void viewDidLoad() override;

 private:
  void buildViews();
  void afterLoad();
  // A guest's lobby: no rooms, and the reload button asks for a sign-in.
  void showSignedOut();
  void showReloadButton();
  // True when a user is signed in; otherwise presents the sign-in.
  bool signInFirst();
  void rebuildCells();
  void collectionDidScroll();
  void showHint(ImageView* hint, bool show);

  QList<BoAwardPrizeItem> m_adListArray;
  int m_oldSelectedIndex = 0;
  bool m_isLoading = false;
  quint64 m_load = 0;  // the load whose reply is awaited
  View* m_collectionBack = nullptr;
  ScrollView* m_collection = nullptr;
  QList<BoAwardViewCollectionViewCell*> m_cells;
  RightRefreshView* m_rightRefreshView = nullptr;
  QPointer<RefreshBtnView> m_refreshBtn;
  BoAwardRule* m_ruleView = nullptr;
  QPointer<GestureRecognizer> m_ruleTap;
  View* m_needCoinBack = nullptr;
  Label* m_needCoin = nullptr;
  Label* m_diceTitle = nullptr;
  Button* m_awardButton = nullptr;
  Button* m_ruleButton = nullptr;
  Button* m_prizeButton = nullptr;
  Button* m_historyButton = nullptr;
  ImageView* m_arrowLeft = nullptr;
  ImageView* m_arrowRight = nullptr;
  BoAwardJoin* m_join = nullptr;
};
