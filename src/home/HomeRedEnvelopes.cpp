#include "home/HomeRedEnvelopes.h"

#include "api/DealModel.h"
#include "core/ui/FLAlertView.h"
#include "home/HomeADCollectionViewCell.h"
#include "home/HomeADPager.h"
#include "home/HomeShell.h"
#include "home/HongBaoOpenView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"

HomeRedEnvelopes::HomeRedEnvelopes(ViewController* screen, HomeADPager* pager)
    : QObject(screen), m_screen(screen), m_pager(pager) {}

void HomeRedEnvelopes::touchHongBao(HomeADCollectionViewCell* cell) {
  if (!cell || !cell->item() || !m_screen) return;
  if (!HomeShell::shared().login(m_screen)) return;
  // The envelope opened is the tapped card's, whichever card is in view now.
  const QString advid = cell->item()->advid();
  cell->hiddenHongBaoAction();
  ProgressHUD::show();
  QPointer<HomeRedEnvelopes> self(this);
  DealModel::sharedModel().toGetRedEnvelopeWithAdvid(
      advid, [self, advid](const RedEnvelope& envelope, const QString& msg, ResultStatus status) {
        ProgressHUD::dismiss();
        if (status) {
          auto* open = new HongBaoOpenView;
          open->setHongBaoType(envelope.kind);
          open->setPrize(msg);
          open->show();
        } else {
          FLAlertView::showAlertTitle(QStringLiteral("提示"), msg, {QStringLiteral("确定")});
        }
        // A reply that came back (granted or refused) marks the ad for this
        // screen; after a transport failure the envelope is offered again.
        if (!self || !envelope.answered) return;
        if (!self->m_opened.contains(advid)) self->m_opened << advid;
        self->m_pager->reloadAd(advid);
      });
}
