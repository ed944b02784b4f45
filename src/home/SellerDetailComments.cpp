// The detail's comments: the first two of the ad's comments in the table, a
// tapped name as the input bar's reply target, and the full list behind the
// comment head.
#include <QPointer>

#include "api/UserPrizeModel.h"
#include "comments/CommentInputBar.h"
#include "comments/CommentVC.h"
#include "home/HomeShell.h"
#include "home/SellerDetailViewController.h"
#include "platform/ui/NavigationController.h"

namespace st {
constexpr int kShownComments = 2;
}  // namespace st

void SellerDetailViewController::getCommentsList() {
  ++m_pendingLoads;
  QPointer<SellerDetailViewController> self(this);
  // The first hundred comments; the table shows two of them.
  UserPrizeModel::shareModel().queryCommentListWithAdvid(
      m_detailId, QStringLiteral("0"), QStringLiteral("100"),
      [self](const AdCommentPage& page, const QString&, ResultStatus status) {
        if (!self) return;
        --self->m_pendingLoads;
        if (!status) return;
        self->showComments(page.comments);
      });
}

void SellerDetailViewController::showComments(const QList<TableModel>& comments) {
  // An empty page changes nothing.
  if (comments.isEmpty()) return;
  QList<TableFrame> frames;
  for (const TableModel& comment : comments) {
    frames.append(TableFrame(comment));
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
