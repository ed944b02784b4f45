#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "api/AdvDetailModel.h"
#include "comments/TableFrame.h"
#include "comments/cellDelegate.h"
#include "core/ui/BaseViewController.h"
#include "home/SellerDetailRows.h"
#include "home/SellerDetailTopBar.h"
#include "platform/ui/TableView.h"

class Button;
class CommentInputBar;
class ImageView;
class Label;
class SellerAwardTableViewCell;
class View;

// The page of one ad (ad mode) or one shop (shop mode): the header picture,
// the contact row, the prizes, the first two comments with an input bar, and
// its own top bar with back, share and want. The page, the user's unexchanged
// prizes of the ad and the comments load side by side when the view loads.
//
// Shop mode sends no shop id as an ad id: no want, no extra shake for a
// share, no owned-prize or comment calls, no comment rows or bar.
//
// Each job has its file: the page and its header
// (SellerDetailViewController.cpp), the top bar (SellerDetailTopBar), the
// table's rows (SellerDetailTable.cpp, SellerDetailRows), the comments
// (SellerDetailComments.cpp), the ad's prizes and their routes
// (SellerDetailPrizes.cpp), and the want and share actions
// (SellerDetailActions.cpp).
class SellerDetailViewController : public BaseViewController,
                                   public TableViewDataSource,
                                   public cellDelegate {
  Q_OBJECT
 public:
  static const QString kAdvDetailIdentify;     // "kAdvDetailIdentify"
  static const QString kSellerDetailIdentify;  // "kSellerDetailIdentify"
  static const QString kStoryboard;            // "SellerDetail"
  static const QString kNavIdentifier;         // "SellerDetailNav"
  static const QString kIdentifier;            // "SellerDetailViewController"
  static const QString kShareSuccessText;      // "恭喜您,分享成功!"
  static constexpr double kTopBarHeight = SellerDetailTopBar::kHeight;

  SellerDetailViewController();
  ~SellerDetailViewController() override;

  // The id and the mode constant, before the view loads.
  Q_INVOKABLE void setDetailId(const QString& detailId, const QString& identify);
  QString detailId() const { return m_detailId; }
  bool isAdMode() const { return m_currentIdentify == kAdvDetailIdentify; }

  // Actions of the top bar and the want button.
  void navBackButtonPressed();
  void navShareButtonPressed();
  void wantThisAdv();
  // The top-bar state from the table's offset: 1 transparent, 0 solid.
  void updateNavHeadState(bool state);
  // The keyboard's end frame in the view's coordinates.
  void keyboardWillChangeFrame(const QRectF& endFrame, double duration);

  // A loaded page and a comment page: the steps the loads end in. An empty
  // comment page changes nothing.
  void showPage(const AdvDetailModel& model);
  void showComments(const QList<TableModel>& comments);

  // cellDelegate: a name tapped in a shown comment.
  void relpyName(const QString& name, const TableModel& model) override;

  // What tests look at.
  const std::optional<AdvDetailModel>& currentModel() const { return m_currentModel; }
  QString shopName() const { return m_shopName; }
  QString advWantCount() const { return m_advWantCount; }
  QString shareCount() const { return m_shareCount; }
  QString userCountWant() const { return m_userCountWant; }
  bool navHeadState() const { return m_navHeadState; }
  bool isWanted() const { return m_isWanted; }
  const QStringList& prizeOwnedList() const { return m_prizeOwnedList; }
  const QList<TableFrame>& statusFrames() const { return m_statusFrames; }
  TableView* tableView() const { return m_table; }
  Button* navBackButton() const { return m_topBar->backButton(); }
  Button* navShareButton() const { return m_topBar->shareButton(); }
  Button* navWantButton() const { return m_topBar->wantButton(); }
  Button* wantButton() const { return m_wantButton; }
  Label* navTitle() const { return m_topBar->titleLabel(); }
  View* navBackView() const { return m_topBar; }
  CommentInputBar* bottomView() const { return m_bar; }
  int pendingLoads() const { return m_pendingLoads; }
  // The header's picture has arrived (the placeholder is gone).
  bool hasHeaderPicture() const { return m_headerPicture; }
  // The header's picture (or the loading placeholder), behind the rows.
  View* headerView() const { return m_headerView; }

  // TableViewDataSource
  int numberOfRows(TableView* table, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView* table, const IndexPath& indexPath) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

  // The award's routes, as the row's buttons run them.
  void handleSellerAwardCellDetailEvent(const IndexPath& indexPath);
  void handleSellerAwardCellPurchaseEvent(const IndexPath& indexPath);

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  // The page and its header.
  void buildTopBar();
  void buildWantButton(double headerHeight);
  void setHeaderView(View* header, double height);
  // Pulled down past the top, the header's picture grows upwards to fill the
  // space above the content; back at rest, it has its own frame again.
  void stretchHeader();
  void loadPage();
  void refreshPage();
  void headerPictureArrived(const class Image& picture);
  // The rows.
  SellerDetailRows rows() const;
  bool showsComments() const;
  static void registerHeadCells(TableView* table);
  // The comments.
  void getCommentsList();
  void openCommentList();
  // The ad's prizes.
  void updateOwnPrizeList();
  void routePurchase(const SellerDetailAward& award, int ex, int m);
  void openPurchase(const class PrizeDetailItem& item, int paytype);

  QString m_detailId;
  QString m_currentIdentify;
  std::optional<AdvDetailModel> m_currentModel;
  QString m_shopName;
  QString m_advWantCount;
  QString m_shareCount;
  QString m_userCountWant;
  bool m_isWanted = false;
  bool m_navHeadState = false;
  bool m_headerPicture = false;
  QStringList m_prizeOwnedList;
  QList<TableFrame> m_statusFrames;
  int m_pendingLoads = 0;

  TableView* m_table = nullptr;
  SellerDetailTopBar* m_topBar = nullptr;
  Button* m_wantButton = nullptr;
  CommentInputBar* m_bar = nullptr;
  QPointer<View> m_headerView;
};
