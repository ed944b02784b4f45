/*
 * Runs an ad share in three steps, each started by the previous step's callback: picking a target,
 * sharing to it, and claiming the extra shake. done is wrapped in finish, so that every exit
 * reports exactly one result. A picker that fails to show, a closed picker, a gone screen, a
 * failed share and the claim's own answer each end in one call of finish.
 */
#include "community/ShareFlow.h"

#include <QPointer>

#include "community/CommunityLog.h"
#include "community/UserShareView.h"
#include "platform/MainQueue.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sharing/AboutShare.h"

namespace {

// Lets the picker finish sliding away before the screenshot and the share.
constexpr double kAfterPicker = UserShareView::kAnimation + 0.05;

}  // namespace

void ShareFlow::shareAd(ViewController* parent, const AdShare& share, Done done) {
  QPointer<ViewController> presenter(parent);
  // finish is copied into each later callback, so a caller with no done is never called at all.
  auto finish = [done](bool granted) {
    if (done) done(granted);
  };
  UserShareView* picker =
      UserShareView::getUserShareView([presenter, share, finish](const QString& key) {
        // A null key means the picker was closed without a choice.
        if (key.isNull()) return finish(false);
        // The share waits for the picker's slide-out animation plus 0.05 s, so the picker is gone
        // from the screenshot.
        MainQueue::main().postAfter(kAfterPicker, [presenter, share, finish, key] {
          if (!presenter) {
            qCInfo(lcCommunity) << "share dropped: its screen has gone";
            return finish(false);
          }
          QImage screenshot;
          // With no front window, the share goes out with an empty image.
          if (Window* window = Application::frontWindow()) screenshot = window->grab().toImage();
          AboutShare::shareToPlat({key}, share.text, screenshot, share.title, share.url,
                                  presenter.data(), [share, finish](bool shared) {
                                    if (!shared) return finish(false);
                                    // finish receives the server's answer to the claim only after
                                    // the share succeeds.
                                    AboutShare::shareToApp(share.advid, finish);
                                  });
        });
      });
  picker->ShowTheSendTip();
  // If the picker cannot be added to the front window, no choice can ever come, so the flow ends
  // here with false.
  if (!Application::addViewToFront(picker)) finish(false);
}
