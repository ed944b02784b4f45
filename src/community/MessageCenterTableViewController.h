#pragma once

#include <QList>

#include "community/MessageCenterModel.h"
#include "core/ui/BaseViewController.h"

class Label;

// "消息中心": the stored push messages, newest first. Loading the screen
// clears the message badge; the list is read again each time it shows.
class MessageCenterTableViewController : public BaseTableViewController {
  Q_OBJECT
 public:
  static constexpr double kAlertLabelTop = 0.35;  // of the view's height
  static constexpr double kAlertLabelHeight = 24;
  static constexpr double kAlertLabelAlpha = 0.5;

  const QList<MessageCenterModelItem>& messageDatas() const { return m_messageDatas; }
  Label* alertLabel() const { return m_alertLabel; }

  int numberOfRows(TableView*, int) override { return int(m_messageDatas.size()); }
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  QList<MessageCenterModelItem> m_messageDatas;
  Label* m_alertLabel = nullptr;
};
