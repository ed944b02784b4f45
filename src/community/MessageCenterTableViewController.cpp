/*
 * Lists the stored messages in a table, one MessageCenterTableViewCell per message, with a
 * centred, faded "暂无消息" label when there are none. viewDidLoad registers the cell factory, builds
 * the hidden empty-state label and sets the client's message badge count to zero. viewWillAppear
 * reads the list from MessageCenterModel again each time the screen shows, then reloads and
 * toggles the label. The row count, the cells and the heights all read m_messageDatas by row
 * index.
 */
#include "community/MessageCenterTableViewController.h"

#include "community/MessageCenterTableViewCell.h"
#include "core/model/FLClient.h"
#include "core/ui/FLNavBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void MessageCenterTableViewController::viewDidLoad() {
  setTitle(QStringLiteral("消息中心"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  // Registering before any reload means cellForRow's dequeue by kIdentifier yields this cell type,
  // which its static_cast depends on.
  tableView()->registerCell(MessageCenterTableViewCell::kIdentifier,
                            [] { return new MessageCenterTableViewCell; });
  const QRectF b = view()->bounds();
  // The top is a fraction of the view's height: on a 600-high view the 24-high label sits at y
  // 210, across the full width.
  m_alertLabel = new Label(QRectF(0, kAlertLabelTop * b.height(), b.width(), kAlertLabelHeight));
  m_alertLabel->setTextAlignment(Qt::AlignCenter);
  m_alertLabel->setTextColor(Qt::darkGray);
  m_alertLabel->setText(QStringLiteral("暂无消息"));
  m_alertLabel->setAlpha(kAlertLabelAlpha);
  m_alertLabel->setHidden(true);
  view()->addSubview(m_alertLabel);
  FLClient::currentClient().setMessageCenterTipCount(0);
}

void MessageCenterTableViewController::viewWillAppear(bool animated) {
  BaseTableViewController::viewWillAppear(animated);
  // The list is replaced before reloadData, so numberOfRows, cellForRow and heightForRow all read
  // the same list.
  m_messageDatas = MessageCenterModel::getMessages();
  tableView()->reloadData();
  m_alertLabel->setHidden(!m_messageDatas.isEmpty());
}

TableViewCell* MessageCenterTableViewController::cellForRow(TableView* table,
                                                            const IndexPath& indexPath) {
  auto* cell = static_cast<MessageCenterTableViewCell*>(
      table->dequeueReusableCell(MessageCenterTableViewCell::kIdentifier));
  cell->fill(m_messageDatas.at(indexPath.row));
  return cell;
}

double MessageCenterTableViewController::heightForRow(TableView*, const IndexPath& indexPath) {
  // The height is measured against the screen's width, not the table's own width.
  return MessageCenterTableViewCell::heightFor(m_messageDatas.at(indexPath.row).content(),
                                               Screen::width());
}
