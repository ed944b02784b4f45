#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "api/RankListModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ContactsSource.h"
#include "platform/ui/TableView.h"

class KKSwitchBarView;
class Label;
class RankListHeader;

// The leader boards: four global boards (kept by the model once fetched) and
// the friends' board, sent afresh with the address book's mobile contacts on
// every visit. The header shows the user's own place on the shown board.
class RankListViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static const QString kNoContactsText;
  // The board keys in tab order, with their tab and measure titles.
  struct Board {
    QString identify;
    QString tabTitle;
    QString measureTitle;
  };
  static const QList<Board>& boards();

  ~RankListViewController() override;

  void switchToIdentify(const QString& identify);
  void updateHeaderInfo();

  QString currentSelectedIdentify() const { return m_current; }
  const RankListDataModel* dataModel() const { return m_dataModel.get(); }
  RankListHeader* rankeHeader() const { return m_header; }
  Label* alertText() const { return m_alertText; }
  Label* coinTitle() const { return m_coinTitle; }
  TableView* tableView() const { return m_table; }
  KKSwitchBarView* switchBar() const { return m_switchBar; }

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;

 protected:
  void viewDidLoad() override;

 private:
  // Places the header, the column titles and the list for the header's
  // collapse constant (0 open, down to minus the parallax offset).
  void placeForHeader(double constant);
  void showBoard(const std::shared_ptr<RankListDataModel>& board, const QString& msg);
  void requestJunior();
  void showNoContacts();
  // A guest's board: no rows and no place of its own.
  void showSignedOut();
  bool countsNum(const QString& identify) const;

  RankListHeader* m_header = nullptr;
  KKSwitchBarView* m_switchBar = nullptr;
  TableView* m_table = nullptr;
  Label* m_alertText = nullptr;
  Label* m_rankeTitle = nullptr;
  Label* m_nickTitle = nullptr;
  Label* m_coinTitle = nullptr;
  std::shared_ptr<RankListDataModel> m_dataModel;
  QString m_current;
  // The mobile contacts, once the address book has been read.
  std::optional<QList<Contact>> m_friendList;
  bool m_juniorWaiting = false;
};
