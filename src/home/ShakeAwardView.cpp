/*
 * Stages each shake's outcome on one shared dimmed overlay kept behind a self-clearing QPointer.
 * judgeResultViewWithTag and startShakeAnimationWithError each begin a run by bumping m_run, then
 * chain timed steps (dropEnd, starRotate, rotateEnd) through after(), which skips any step whose
 * run is no longer current. Every run ends in showResult, and the panel's events come back to
 * handleShakreResultEvent, which bumps the run again, hides the overlay and picks the next step:
 * another shake, a share, the host's result block or the root-view notification. The model is held
 * in a shared_ptr so that a share can keep the one it started with.
 */
#include "home/ShakeAwardView.h"

#include "core/model/FLClient.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLSimpleAudio.h"
#include "core/ui/ViewHelpers.h"
#include "home/DiscView.h"
#include "home/HomeLog.h"
#include "home/ShakeResultView.h"
#include "home/ShakeShareService.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kDimAlpha = 0.5;
}  // namespace st

// The guarded pointer clears itself when the overlay is destroyed, so defaultShakeAward makes a
// fresh one.
QPointer<ShakeAwardView>& shared() {
  static QPointer<ShakeAwardView> view;
  return view;
}
}  // namespace

ShakeAwardView* ShakeAwardView::defaultShakeAward() {
  QPointer<ShakeAwardView>& view = shared();
  if (!view) {
    view = new ShakeAwardView;
    // A newly made overlay has no superview yet, so it is put on the front window here.
    if (!view->superview()) Application::addViewToFront(view);
  }
  return view;
}

ShakeAwardView* ShakeAwardView::existingShakeAward() {
  return shared();
}

void ShakeAwardView::destory() {
  QPointer<ShakeAwardView>& view = shared();
  if (view) view->dispose();
  // The pointer is cleared at once, so the next defaultShakeAward call makes a new overlay.
  view = nullptr;
}

// An empty model from the start means m_model is not null before setCurrentModel is first called.
ShakeAwardView::ShakeAwardView() : View(Screen::bounds()), m_model(new ShakeAdvModel) {
  setBackgroundColor(QColor::fromRgbF(0, 0, 0, st::kDimAlpha));
}

ShakeAwardView::~ShakeAwardView() = default;

void ShakeAwardView::setCurrentModel(const ShakeAdvModel& model) {
  // A new shared object replaces the old one instead of overwriting it, so a share that already
  // copied the old pointer keeps its ad's texts.
  m_model = std::make_shared<ShakeAdvModel>(model);
}

void ShakeAwardView::setShareViewParentViewController(ViewController* screen) {
  m_shareParent = screen;
}

ViewController* ShakeAwardView::shareViewParentViewController() const {
  return m_shareParent;
}

DiscView* ShakeAwardView::disicView() {
  if (!m_disc) {
    m_disc = new DiscView;
    addSubview(m_disc);
    // A disc made while a panel is up is put behind it.
    if (m_resultView) bringSubviewToFront(m_resultView);
  }
  return m_disc;
}

ShakeResultView* ShakeAwardView::resultView() {
  if (!m_resultView) {
    m_resultView = ShakeResultView::shakeResultView();
    addSubview(m_resultView);
  }
  return m_resultView;
}

void ShakeAwardView::removeResultView() {
  if (m_resultView) m_resultView->dispose();
  m_resultView = nullptr;
}

void ShakeAwardView::after(double seconds, void (ShakeAwardView::*step)(int)) {
  QPointer<ShakeAwardView> self(this);
  // The run is captured when the step is scheduled. For example, a step posted in run 3 is dropped
  // if the panel was closed meanwhile, because m_run is then 4.
  const int run = m_run;
  MainQueue::main().postAfter(seconds, [self, step, run] {
    if (self && self->m_run == run) (self.data()->*step)(run);
  });
}

void ShakeAwardView::judgeResultViewWithTag(int tag, const QString& advid) {
  // Bumping the run cancels every step still pending from an earlier run.
  ++m_run;
  m_advid = advid;
  // Shaking stays off while a result is staged; shareInfo turns it back on.
  FLClient::currentClient().setShakeEnable(false);
  removeResultView();
  setHidden(false);
  QStringList awards;
  // There is one disc sector per award, in the reply's order.
  for (const ShakeAdvModelItem& item : m_model->data())
    awards << item.advtype();
  DiscView* disc = disicView();
  disc->setAwards(awards);
  disc->setRemainCount(m_model->remaincount(), m_model->allcount());
  // Any other tag only prepares the disc and leaves it idle.
  if (tag == 1)
    startShakeAnimation();
  else if (tag == 2 || tag == 3)
    showResult();
}

void ShakeAwardView::startShakeAnimation() {
  FLClient::currentClient().setShakeEnable(false);
  // winprize counts from 1 and may carry spaces: " 3" becomes sector 2, and text that is not a
  // number gives -1.
  rotateAnimeStopTo(m_model->winprize().trimmed().toInt() - 1);
}

void ShakeAwardView::rotateAnimeStopTo(int index) {
  // The sector is stored because starRotate uses it 0.9 s later.
  m_toIndex = index;
  DiscView* disc = disicView();
  disc->reset();
  disc->dropDownWithBlock(nullptr);
  // dropEnd runs at 0.4 s and schedules starRotate for 0.5 s after that.
  after(kDropToScale, &ShakeAwardView::dropEnd);
}

void ShakeAwardView::dropEnd(int) {
  if (m_disc) m_disc->scaleOut(nullptr);
  after(kScaleToSpin, &ShakeAwardView::starRotate);
}

void ShakeAwardView::starRotate(int run) {
  if (!m_disc) return;
  FLSimpleAudio::defaultAudio().playShakeEffect();
  QPointer<ShakeAwardView> self(this);
  // The spin's completion comes from the disc, not from after(), so it checks the run itself
  // before scheduling rotateEnd 1.0 s later.
  m_disc->rotateAnimeStopTo(m_toIndex, [self, run](bool) {
    if (self && self->m_run == run) self->after(kSpinToRemove, &ShakeAwardView::rotateEnd);
  });
}

void ShakeAwardView::rotateEnd(int) {
  if (m_disc) m_disc->animateRemove();
  // The member is cleared while the old disc fades out, so the next disicView call makes a new
  // disc.
  m_disc = nullptr;
  showResult();
}

void ShakeAwardView::startShakeAnimationWithError() {
  ++m_run;
  // Nothing more is staged for this shake: shaking stays off until the home
  // screen is in view again, as after a played shake.
  FLClient::currentClient().setShakeEnable(false);
  removeResultView();
  setHidden(false);
  DiscView* disc = disicView();
  disc->reset();
  disc->dropDownWithBlock(nullptr);
  // The short run skips the scaling and the spin: 0.4 s later rotateEnd removes the disc and shows
  // the panel.
  after(kErrorToResult, &ShakeAwardView::rotateEnd);
}

void ShakeAwardView::showResult() {
  QPointer<ShakeAwardView> self(this);
  // The panel reports through a weak pointer, so a freed overlay ignores late events.
  resultView()->fadeIn(m_model, [self](const QString& event) {
    if (self) self->handleShakreResultEvent(event);
  });
}

void ShakeAwardView::handleShakreResultEvent(const QString& event) {
  // The new run stops any step still pending from the one just closed.
  ++m_run;
  removeResultView();
  setHidden(true);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  if (event == ShakeResultView::kShakeAgian) {
    center.post(QString::fromLatin1(FLLiteralNotifications::kShakeAgainAward));
  } else if (event == ShakeResultView::kShareMore) {
    // The picture is taken now: the picker's block runs while it is still up.
    const Image picture = sharePicture();
    QPointer<ShakeAwardView> self(this);
    ShakeShareService::shared().pick(ShakeShareService::PickerHint::ExtraShake,
                                     [self, picture](const QString& key) {
                                       if (self) self->shareInfo(key, picture);
                                     });
  } else if (event == ShakeResultView::kNextAdv) {
    // The block is moved out and cleared before it is called, so it runs at most once even if it
    // sets a new block.
    auto block = std::move(m_resultBlock);
    m_resultBlock = nullptr;
    if (block) block(event);
    center.post(kFLNotificationForRootViewShow);
  } else if (event != ShakeResultView::kCloseAward) {
    shareInfo(event, sharePicture());
  } else {
    center.post(kFLNotificationForRootViewShow);
  }
}

Image ShakeAwardView::sharePicture() const {
  return m_shareParent ? UIImageScreenshot::screenshot() : Image();
}

void ShakeAwardView::shareInfo(const QString& platformKey, const Image& picture) {
  // Shaking is turned back on before the empty-key check, so a cancelled picker still restores it.
  FLClient::currentClient().setShakeEnable(true);
  if (platformKey.isEmpty()) return;
  // The model and the ad id are copied, so a later shake does not change what this share sends or
  // which ad gets the extra shake on success.
  const auto model = m_model;
  const QString advid = m_advid;
  ShakeShareService::shared().share({platformKey}, model->sharednote(), picture,
                                    model->sharedtitle(), model->sharedurl(), m_shareParent,
                                    [advid](bool success) {
                                      if (success) ShakeShareService::shared().grantShake(advid);
                                    });
}
