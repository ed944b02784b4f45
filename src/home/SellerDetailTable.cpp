// The table of the ad and shop detail: the contact row, the prize head, the
// awards, the comment head and the comment rows (see SellerDetailRows).
#include <QPointer>

#include "comments/TalbleCell.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/AdvDetailTableViewCell.h"
#include "home/SellerAwardTableViewCell.h"
#include "home/SellerDetailViewController.h"
#include "platform/ui/Label.h"

namespace st {
constexpr double kHeadHeight = 40;
constexpr double kHeadFont = 16;
}  // namespace st

namespace {
// Both head rows use DetailHeadCell but are registered under separate reuse ids.
const QString kPrizeHeadId = QStringLiteral("kSellerDetailHeadIdenfity");
const QString kCommentHeadId = QStringLiteral("ShowUserInfoCell");

// The head rows: a title, and for the comments "更多" with a disclosure mark.
class DetailHeadCell : public TableViewCell {
 public:
  // The title uses the cell's own text label. The right-hand label stays empty unless cellForRow
  // sets it, which only the comment head does.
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
    // The right-hand label is 95 wide and ends 15 from the right edge: on a 375-wide row it spans
    // 265 to 360.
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

SellerDetailRows SellerDetailViewController::rows() const {
  SellerDetailRows rows;
  // The row layout is rebuilt on every call from the model and m_statusFrames. After showComments
  // replaces the frames, reloadData picks up the new count.
  rows.awards = m_currentModel ? int(m_currentModel->awards().size()) : 0;
  rows.showsComments = showsComments();
  rows.hasComments = !m_statusFrames.isEmpty();
  return rows;
}

int SellerDetailViewController::numberOfRows(TableView*, int) {
  // Until a page has loaded there are no rows, so the Contact branch of cellForRow, which
  // dereferences the model, only runs once a model exists.
  return m_currentModel ? rows().count() : 0;
}

double SellerDetailViewController::heightForRow(TableView*, const IndexPath& indexPath) {
  const SellerDetailRows::Row row = rows().at(indexPath.row);
  switch (row.kind) {
    case SellerDetailRows::Kind::Contact:
      return isAdMode() ? AdvDetailTableViewCell::kAdHeight : AdvDetailTableViewCell::kShopHeight;
    case SellerDetailRows::Kind::PrizeHead:
    case SellerDetailRows::Kind::CommentHead:
      return st::kHeadHeight;
    case SellerDetailRows::Kind::Award:
      return SellerAwardTableViewCell::kHeight;
    case SellerDetailRows::Kind::Comment:
      // The index is checked against the frames, so a comment row without a frame, such as the one
      // an ad with no awards always has, gets height 0.
      return row.index < m_statusFrames.size() ? m_statusFrames.at(row.index).cellHeight : 0;
    case SellerDetailRows::Kind::None:
      break;
  }
  return 0;
}

TableViewCell* SellerDetailViewController::cellForRow(TableView* table,
                                                      const IndexPath& indexPath) {
  const SellerDetailRows::Row row = rows().at(indexPath.row);
  switch (row.kind) {
    case SellerDetailRows::Kind::Contact: {
      // The static_cast relies on viewDidLoad having registered this reuse id with
      // AdvDetailTableViewCell.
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
    case SellerDetailRows::Kind::PrizeHead: {
      auto* cell = static_cast<DetailHeadCell*>(table->dequeueReusableCell(kPrizeHeadId));
      cell->textLabel()->setText(QStringLiteral("商家商品/奖品"));
      return cell;
    }
    case SellerDetailRows::Kind::CommentHead: {
      auto* cell = static_cast<DetailHeadCell*>(table->dequeueReusableCell(kCommentHeadId));
      cell->textLabel()->setText(QStringLiteral("最新评论"));
      cell->detailTextLabel()->setText(QStringLiteral("更多 >"));
      return cell;
    }
    case SellerDetailRows::Kind::Award: {
      auto* cell = static_cast<SellerAwardTableViewCell*>(
          table->dequeueReusableCell(SellerAwardTableViewCell::kReuseIdentifier));
      cell->updateAward(m_currentModel->awards().at(row.index));
      QPointer<SellerDetailViewController> self(this);
      // The path is looked up when the event fires, not captured here, because the cell is reused
      // and may by then show another row. A cell no longer in the table yields no path and is
      // ignored. Any event other than kEventDetail is treated as a purchase.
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
    case SellerDetailRows::Kind::Comment: {
      TalbleCell* cell = TalbleCell::cellWithTableView(table);
      // The controller is the comment cell's delegate, which is how a tapped name reaches
      // relpyName and the input bar.
      if (row.index < m_statusFrames.size()) cell->setTableFrame(m_statusFrames.at(row.index));
      cell->setDelegate(this);
      cell->setBackgroundColor(UIColorHexBinary::commentBackgroundColor());
      return cell;
    }
    case SellerDetailRows::Kind::None:
      break;
  }
  // A Kind::None row still needs a cell, so a plain empty one is returned.
  return new TableViewCell;
}

void SellerDetailViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  // Only the comment head reacts to a tap; openCommentList itself does nothing in shop mode.
  if (rows().at(indexPath.row).kind == SellerDetailRows::Kind::CommentHead) openCommentList();
}
