// The rows of the ad and shop detail: contact row, prizes with their routes,
// the comment head and the first two comments.
#include <QPointer>

#include "api/PrizeRecords.h"
#include "api/UserPrizeModel.h"
#include "comments/CommentInputBar.h"
#include "comments/CommentVC.h"
#include "comments/TalbleCell.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/AdvDetailTableViewCell.h"
#include "home/HomeLog.h"
#include "home/HomeShell.h"
#include "home/SellerAwardTableViewCell.h"
#include "home/SellerDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "prizes/PrizeActionPopup.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeOwnJudgeHelper.h"
#include "prizes/PrizeScreenInputs.h"

namespace st {
constexpr double kHeadHeight = 40;
constexpr double kHeadFont = 16;
constexpr int kShownComments = 2;
}  // namespace st

namespace {
const QString kPrizeHeadId = QStringLiteral("kSellerDetailHeadIdenfity");
const QString kCommentHeadId = QStringLiteral("ShowUserInfoCell");

// The head rows: a title, and for the comments "更多" with a disclosure mark.
class DetailHeadCell : public TableViewCell {
 public:
  explicit DetailHeadCell(const QString& id) : TableViewCell(id) {
    setBackgroundColor(UIColorHexBinary::groupTableBackgroundColor());
    textLabel()->setFont(Fonts::system(st::kHeadFont));
    textLabel()->setTextColor(Qt::black);
    m_detail = new Label;
    m_detail->setFont(Fonts::system(st::kHeadFont - 2));
    m_detail->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
    m_detail->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(m_detail);
  }
  Label* detailTextLabel() const { return m_detail; }

 protected:
  void layoutSubviews() override {
    TableViewCell::layoutSubviews();
    const QRectF b = contentView()->bounds();
    m_detail->setFrame(QRectF(b.width() - 110, 0, 95, b.height()));
  }

 private:
  Label* m_detail;
};
}  // namespace

void SellerDetailViewController::registerHeadCells(TableView* table) {
  table->registerCell(kPrizeHeadId, [] { return new DetailHeadCell(kPrizeHeadId); });
  table->registerCell(kCommentHeadId, [] { return new DetailHeadCell(kCommentHeadId); });
}

bool SellerDetailViewController::showsComments() const {
  return isAdMode();
}

int SellerDetailViewController::awardCount() const {
  return m_currentModel ? int(m_currentModel->awards().size()) : 0;
}

int SellerDetailViewController::numberOfRows(TableView*, int) {
  if (!m_currentModel) return 0;
  const int n = awardCount();
  // Shop mode: contact row, prize head and the prizes; no comments.
  if (!showsComments()) return n + 2;
  if (n == 0) return 4;
  return m_statusFrames.isEmpty() ? n + 3 : n + 5;
}

SellerDetailViewController::Row SellerDetailViewController::rowAt(int row) const {
  const int n = awardCount();
  if (row == 0) return {RowKind::Contact, 0};
  if (row == 1) return {RowKind::PrizeHead, 0};
  if (row >= 2 && row < n + 2) return {RowKind::Award, row - 2};
  if (!showsComments()) return {RowKind::None, 0};
  if (row == n + 2) return {RowKind::CommentHead, 0};
  if (row == n + 3 || row == n + 4) return {RowKind::Comment, row - n - 3};
  return {RowKind::None, 0};
}

double SellerDetailViewController::heightForRow(TableView*, const IndexPath& indexPath) {
  const Row row = rowAt(indexPath.row);
  switch (row.kind) {
    case RowKind::Contact:
      return isAdMode() ? AdvDetailTableViewCell::kAdHeight : AdvDetailTableViewCell::kShopHeight;
    case RowKind::PrizeHead:
    case RowKind::CommentHead:
      return st::kHeadHeight;
    case RowKind::Award:
      return SellerAwardTableViewCell::kHeight;
    case RowKind::Comment:
      return row.index < m_statusFrames.size() ? m_statusFrames.at(row.index).cellHeight : 0;
    case RowKind::None:
      break;
  }
  return 0;
}

TableViewCell* SellerDetailViewController::cellForRow(TableView* table,
                                                      const IndexPath& indexPath) {
  const Row row = rowAt(indexPath.row);
  switch (row.kind) {
    case RowKind::Contact: {
      auto* cell = static_cast<AdvDetailTableViewCell*>(
          table->dequeueReusableCell(AdvDetailTableViewCell::kReuseIdentifier));
      const AdvDetailModel& m = *m_currentModel;
      cell->setShowsCounts(isAdMode());
      cell->setCounts(m.viewcount(), m.shakecount(), m.points());
      cell->setPhoneNumber(m.shopphone());
      cell->setAddress(m.shopaddress());
      cell->setWeiChatNumber(m.wechatno());
      cell->setOpendUrl(m.url());
      return cell;
    }
    case RowKind::PrizeHead: {
      auto* cell = static_cast<DetailHeadCell*>(table->dequeueReusableCell(kPrizeHeadId));
      cell->textLabel()->setText(QStringLiteral("商家商品/奖品"));
      return cell;
    }
    case RowKind::CommentHead: {
      auto* cell = static_cast<DetailHeadCell*>(table->dequeueReusableCell(kCommentHeadId));
      cell->textLabel()->setText(QStringLiteral("最新评论"));
      cell->detailTextLabel()->setText(QStringLiteral("更多 >"));
      return cell;
    }
    case RowKind::Award: {
      auto* cell = static_cast<SellerAwardTableViewCell*>(
          table->dequeueReusableCell(SellerAwardTableViewCell::kReuseIdentifier));
      cell->updateAward(m_currentModel->awards().at(row.index));
      QPointer<SellerDetailViewController> self(this);
      cell->eventBlock = [self](const QString& event, SellerAwardTableViewCell* from) {
        if (!self) return;
        const auto path = self->m_table->indexPathForCell(from);
        if (!path) return;
        if (event == SellerAwardTableViewCell::kEventDetail)
          self->handleSellerAwardCellDetailEvent(*path);
        else
          self->handleSellerAwardCellPurchaseEvent(*path);
      };
      return cell;
    }
    case RowKind::Comment: {
      TalbleCell* cell = TalbleCell::cellWithTableView(table);
      if (row.index < m_statusFrames.size()) cell->setTableFrame(m_statusFrames.at(row.index));
      cell->setDelegate(this);
      cell->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());
      return cell;
    }
    case RowKind::None:
      break;
  }
  return new TableViewCell;
}

void SellerDetailViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  if (rowAt(indexPath.row).kind == RowKind::CommentHead) openCommentList();
}

// --- Comments ----------------------------------------------------------------------------

void SellerDetailViewController::getCommentsList() {
  ++m_pendingLoads;
  QPointer<SellerDetailViewController> self(this);
  // The first hundred comments; the table shows two of them.
  UserPrizeModel::shareModel().queryCommentListWithAdvid(
      m_detailId, QStringLiteral("0"), QStringLiteral("100"),
      [self](const QVariantMap& reply, const QString&, bool ok) {
        if (!self) return;
        --self->m_pendingLoads;
        if (!ok) return;
        self->showComments(
            reply.value(QStringLiteral("result")).toMap().value(QStringLiteral("pageContent")));
      });
}

void SellerDetailViewController::showComments(const QVariant& page) {
  // A null or empty page changes nothing.
  if (page.isNull() || page.toList().isEmpty()) return;
  QList<TableFrame> frames;
  for (const QVariant& item : page.toList()) {
    frames.append(TableFrame(TableModel(item.toMap())));
    if (frames.size() == st::kShownComments) break;
  }
  m_statusFrames = frames;
  m_table->reloadData();
}

void SellerDetailViewController::relpyName(const QString& name, const TableModel& model) {
  if (m_bar) m_bar->relpyName(name, model);
}

void SellerDetailViewController::openCommentList() {
  if (!isAdMode()) return;
  auto* comments = new CommentVC;
  comments->setAdvid(m_detailId);
  comments->setCommentTitle(m_shopName);
  comments->setLoginGate([](ViewController* screen) { return HomeShell::shared().login(screen); });
  if (NavigationController* nav = navigationController())
    nav->pushViewController(comments, true);
  else
    comments->deleteLater();
}

// --- Prizes ------------------------------------------------------------------------------

void SellerDetailViewController::updateOwnPrizeList() {
  ++m_pendingLoads;
  QPointer<SellerDetailViewController> self(this);
  UserPrizeModel::shareModel().queryUnExchangePrizeByUserWithAdvid(
      m_detailId, [self](const QVariantMap& reply, const QString&, bool ok) {
        if (!self) return;
        --self->m_pendingLoads;
        if (!ok) return;
        for (const QVariant& item : reply.value(QStringLiteral("data")).toList()) {
          const QString id = item.toMap().value(QStringLiteral("prizeid")).toString();
          if (!id.isEmpty()) self->m_prizeOwnedList.append(id);
        }
      });
}

void SellerDetailViewController::pushOrReport(ViewController* screen, const QString& storyboard,
                                              const QString& identifier) {
  if (!screen) {
    HomeShell::shared().missingScreen(storyboard, identifier);
    return;
  }
  if (NavigationController* nav = navigationController())
    nav->pushViewController(screen, true);
  else
    screen->deleteLater();
}

void SellerDetailViewController::handleSellerAwardCellDetailEvent(const IndexPath& indexPath) {
  const Row row = rowAt(indexPath.row);
  if (row.kind != RowKind::Award) return;
  const SellerDetailAward award = m_currentModel->awards().at(row.index);
  const QString storyboard = QStringLiteral("PrizeDetail");
  const QString identifier = QStringLiteral("PrizeDetailsViewController");
  ViewController* screen = Storyboard::instantiate(storyboard, identifier);
  if (auto* detail = qobject_cast<PrizeDetailsViewController*>(screen)) {
    detail->setNeedChickPrizeOwn(false);
    detail->setPrizeFromType(3);
    detail->setPrizeID(award.prizeid());
    detail->setExchangeID(award.prizeid());
    detail->setPrizeStatusType(0);
  }
  pushOrReport(screen, storyboard, identifier);
}

void SellerDetailViewController::handleSellerAwardCellPurchaseEvent(const IndexPath& indexPath) {
  const Row row = rowAt(indexPath.row);
  if (row.kind != RowKind::Award) return;
  const SellerDetailAward award = m_currentModel->awards().at(row.index);
  if (award.prizeexcount().toInt() == 0 && award.rmbcount().toInt() == 0) {
    FLAlertView::showAlertTitle(QString(), QStringLiteral("该奖品已兑完"),
                                {QStringLiteral("确定")});
    return;
  }
  const QVariantMap dict = award.getDictionaryByAttributes();
  if (dict.isEmpty()) return;
  PrizeDetailItem item = PrizeDetailItem::initWithDataDic(dict);
  item.setExcount(award.prizeexcount());
  item.setPoints(award.dealpoints());
  item.setName(award.prizename());
  item.setAdvid(m_currentModel->advid());
  const int ex = item.excount().toInt();
  const int m = item.isrmbbuy().toInt();
  const int rmb = item.rmbcount().toInt();
  std::optional<int> stock;
  if (m == 1 && ex < 1)
    stock = rmb;
  else if (ex >= 1 && m == 0)
    stock = ex;
  else if (ex >= 1 && m == 1)
    stock = rmb >= 1 ? rmb : ex;
  if (!stock || *stock < 1) {
    FLAlertView::showAlertTitle(QStringLiteral("提示"),
                                QStringLiteral("您下手慢了,该商品已出售完,请选购其它商品"),
                                {QStringLiteral("确定")});
    return;
  }
  if (m_prizeOwnedList.contains(item.prizeid())) {
    QPointer<SellerDetailViewController> self(this);
    auto helper = PrizeOwnJudgeHelper::create(this);
    helper->showPrizeOwnedHint([self, award, ex, m] {
      if (self) self->routePurchase(award, ex, m);
    });
    return;
  }
  routePurchase(award, ex, m);
}

void SellerDetailViewController::routePurchase(const SellerDetailAward& award, int ex, int m) {
  PrizeDetailItem item = PrizeDetailItem::initWithDataDic(award.getDictionaryByAttributes());
  item.setExcount(award.prizeexcount());
  item.setPoints(award.dealpoints());
  item.setName(award.prizename());
  item.setAdvid(m_currentModel ? m_currentModel->advid() : QString());
  if (ex >= 1 && m == 1) {
    const QString nib = QStringLiteral("PrizePayTypePopView");
    View* made = Nib::instantiate(nib);
    auto* popup = dynamic_cast<PrizeActionPopup*>(made);
    if (!popup) {
      if (made) made->dispose();
      HomeShell::shared().missingScreen(QStringLiteral("nib"), nib);
      return;
    }
    popup->setPrizeInfo(item);
    QPointer<SellerDetailViewController> self(this);
    popup->result = [self, item](const QVariant& choice) {
      if (self) self->openPurchase(item, choice.toInt() == 2 ? 0 : 1);
    };
    popup->present(view());
    return;
  }
  openPurchase(item, ex >= 1 ? 0 : 1);
}

void SellerDetailViewController::openPurchase(const PrizeDetailItem& item, int paytype) {
  const QString storyboard = QStringLiteral("Pay");
  const QString identifier = QStringLiteral("PrizePayTableViewController");
  ViewController* screen = Storyboard::instantiate(storyboard, identifier);
  if (auto* in = dynamic_cast<PrizeScreenInputs*>(screen)) {
    in->setPrizeInfo(item);
    in->setPrizeID(item.prizeid());
    in->setPaytype(paytype);
  }
  pushOrReport(screen, storyboard, identifier);
}
