/*
 * Runs one shake, from the request to its staging, for the screen that owns it as QObject parent.
 * startShake refuses an ad whose reply is still pending, points the shared overlay at the screen
 * and the result block, and sends the request. handleReply then turns the reply into an alert, a
 * short error run, the wheel or a game screen. A game is presented as a pop-up while the overlay
 * is hidden. The tiger and nine end notifications, observed for the host's whole life, lead
 * through endGame to the overlay's result panel.
 */
#include "home/ShakeHost.h"

#include "api/HomeADModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLSimpleAudio.h"
#include "home/HomeLog.h"
#include "home/ShakeAwardView.h"
#include "home/ShakeGame.h"
#include "home/ShakeResultView.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

namespace {
using Style = ShakeResult::Style;

void alert(const QString& msg) {
  FLAlertView::showAlertTitle(QString(), msg, {FLAlertView::kOk});
}
}  // namespace

const QString ShakeHost::kGameStoryboard = QStringLiteral("HomeAD");
const QString ShakeHost::kTigerIdentifier = QStringLiteral("TigerShakeViewController");
const QString ShakeHost::kNineIdentifier = QStringLiteral("NineViewController");

ShakeHost::ShakeHost(ViewController* screen) : QObject(screen), m_screen(screen) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // The observers live as long as the host; the destructor removes them.
  center.addObserver(this, QString::fromLatin1(FLLiteralNotifications::kTigerEnd),
                     [this](const Notification&) { tigerEndAnimation(); });
  center.addObserver(this, QString::fromLatin1(FLLiteralNotifications::kNineEnd),
                     [this](const Notification&) { nineEndAnimation(); });
}

ShakeHost::~ShakeHost() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

bool ShakeHost::startShake(const QString& advid, const QString& kpass,
                           std::function<void(const QString& event)> resultBlock) {
  // The set holds ads whose reply has not come yet; a repeat returns false and leaves the overlay
  // as it is.
  if (m_inFlight.contains(advid)) {
    qCInfo(lcHome) << "a shake of ad" << advid << "is still under way";
    return false;
  }
  ShakeAwardView* award = ShakeAwardView::defaultShakeAward();
  if (award) {
    award->setShareViewParentViewController(m_screen);
    award->setResultBlock(std::move(resultBlock));
  }
  m_currentAdvId = advid;
  m_inFlight.insert(advid);
  // The games' sounds get ready, off the UI thread, while the request is out.
  FLSimpleAudio::defaultAudio().prepare();
  QPointer<ShakeHost> self(this);
  HomeADModel::sharedModel().getShakeDataWithAdvid(
      advid, kpass,
      [self, advid](const ShakeResult& result, const QString& msg, ResultStatus status) {
        if (!self) return;
        self->m_inFlight.remove(advid);
        self->handleReply(result, msg, status);
      });
  return true;
}

void ShakeHost::handleReply(const ShakeResult& result, const QString& msg, ResultStatus status) {
  // Any progress HUD is taken down first, whatever the reply.
  ProgressHUD::dismiss();
  ShakeAwardView* award = ShakeAwardView::defaultShakeAward();
  if (!award) return;
  const bool knownStyle = result.style != Style::Unknown;
  const bool played = result.status == ShakeResult::Status::Played;
  if (!status) {
    // A played shake that names no award of its list is staged as a refusal
    // with the server's message; no game runs to a wrong award.
    if (played && knownStyle) {
      award->setCurrentModel(result.award);
      award->startShakeAnimationWithError();
      return;
    }
    // Closing hides the overlay and posts the root-view notification before the server's message
    // is alerted.
    award->handleShakreResultEvent(ShakeResultView::kCloseAward);
    alert(msg);
    return;
  }
  award->setCurrentModel(result.award);
  qCInfo(lcHome) << "shake style" << int(result.style) << "status" << int(result.status);
  if (!knownStyle) {
    // Nothing to stage: the overlay closes rather than stay dimmed.
    award->handleShakreResultEvent(ShakeResultView::kCloseAward);
    if (!result.message.isEmpty()) alert(result.message);
    return;
  }
  // A played shake without a won index in the list gets the error run, not a game.
  if (!played || !result.award.wonAwardIndex()) {
    award->startShakeAnimationWithError();
    return;
  }
  // Tag 1 plays the wheel; the slot machine and the nine-grid go to their screens.
  if (result.style == Style::Wheel)
    award->judgeResultViewWithTag(1, m_currentAdvId);
  else
    presentGame(result.style == Style::Tiger ? kTigerIdentifier : kNineIdentifier, result.style);
}

void ShakeHost::presentGame(const QString& identifier, Style style) {
  ShakeAwardView* award = ShakeAwardView::defaultShakeAward();
  // The screen is only made when the host still has its screen and the registry knows the
  // identifier.
  ViewController* made = m_screen && Storyboard::hasScreen(kGameStoryboard, identifier)
                             ? Storyboard::instantiate(kGameStoryboard, identifier)
                             : nullptr;
  auto* game = dynamic_cast<ShakeGame*>(made);
  // The cast fails both for no screen and for a screen that is not a ShakeGame; deleting null does
  // nothing.
  if (!game) {
    // No such game here yet: the result shows at once.
    delete made;
    qCInfo(lcHome).noquote() << "no game" << identifier << "- showing the result";
    // Tag 3 shows the result panel at once.
    award->judgeResultViewWithTag(3, m_currentAdvId);
    return;
  }
  const auto model = award->currentModel();
  // handleReply reaches this only when wonAwardIndex holds a value.
  game->setAward(model->data().at(*model->wonAwardIndex()));
  m_game = made;
  m_gameStyle = style;
  // The game brings its own dimmed backdrop and takes touches: the overlay
  // steps aside until the game has staged the award.
  award->setHidden(true);
  m_screen->presentPopupViewController(made, PopupTransition::DownAndOut);
}

void ShakeHost::tigerEndAnimation() {
  // An end notification for no game, or for the other game, is ignored.
  if (!m_game || m_gameStyle != Style::Tiger) return;
  QPointer<ShakeHost> self(this);
  // The slot machine stays up 1.2 s before it is dismissed.
  MainQueue::main().postAfter(kTigerEndDelay, [self] {
    if (self) self->endGame();
  });
}

void ShakeHost::nineEndAnimation() {
  if (!m_game || m_gameStyle != Style::Nine) return;
  endGame();
}

void ShakeHost::endGame() {
  if (m_game) m_game->dismissPopupViewController(PopupTransition::DownAndOut);
  // With the style reset, a repeated end notification returns early, because both handlers check
  // the style.
  m_gameStyle = Style::Unknown;
  if (ShakeAwardView* award = ShakeAwardView::defaultShakeAward())
    award->judgeResultViewWithTag(3, m_currentAdvId);
}
