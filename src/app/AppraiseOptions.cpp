/*
 * Schedules and shows the rating prompt. prepareAppraise reads the stored time of the last check.
 * When there is none, or it is two or more whole days old, it posts a task that runs 120 s later;
 * the task stores now() as the new check time and calls chickNeedAppraise. chickNeedAppraise shows
 * a two-button alert unless this build's key already holds true. Picking the second button stores
 * true under that key and opens the store's rating page. now() reads a clock that can be replaced.
 */
#include "app/AppraiseOptions.h"

#include <QPointer>

#include "app/AppLog.h"
#include "core/model/FLClient.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/FLAlertView.h"
#include "platform/BuildVersion.h"
#include "platform/UserDefaults.h"

namespace {

// A function-local static, so the clock is created on first use. An empty std::function here means
// now() uses the system time.
AppraiseOptions::Clock& clockRef() {
  static AppraiseOptions::Clock clock;
  return clock;
}

}  // namespace

void AppraiseOptions::setClock(Clock clock) {
  clockRef() = std::move(clock);
}

QDateTime AppraiseOptions::now() {
  // An unset clock falls back to the current local date-time.
  return clockRef() ? clockRef()() : QDateTime::currentDateTime();
}

QString AppraiseOptions::agreedKey() {
  // Per build, not per short version: every new build asks again.
  return BuildVersion::current();
}

void AppraiseOptions::prepareAppraise() {
  const QDateTime last = UserDefaults::standard().date(FLLiteralDefaultsKeys::kShouldAppraiseTime);
  // Whole days: 47 hours since the last check is one day, 48 hours two.
  if (last.isValid() && last.secsTo(now()) / 86400 <= 1) return;
  // The check time is stored only when the delayed task runs, so quitting within the 120 s leaves
  // the old time in place and the next launch schedules again. The QPointer makes the task do
  // nothing if the object is gone; m_pending is reset to 0 so pendingCheck() reports that no task
  // is waiting.
  QPointer<AppraiseOptions> self(this);
  m_pending = MainQueue::main().postAfter(kDelaySeconds, [self] {
    if (!self) return;
    self->m_pending = 0;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(FLLiteralDefaultsKeys::kShouldAppraiseTime, now());
    defaults.synchronize();
    self->chickNeedAppraise();
  });
}

void AppraiseOptions::chickNeedAppraise() {
  if (UserDefaults::standard().boolValue(agreedKey())) return;
  FLAlertView::showAlertTitle(
      QStringLiteral("温馨提示"), QStringLiteral("程序猿已累出内伤，亲，给个好评鼓励下程序猿吧"),
      {QStringLiteral("残忍拒绝"), QStringLiteral("来，桃一个")}, [](int index) {
        // Index 1 is the second button. Any other answer stores nothing, so the prompt can come
        // back at a later check.
        if (index != 1) return;
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(agreedKey(), true);
        defaults.synchronize();
        if (!FLClient::giveAMark())
          qCWarning(lcApp) << "the store's rating page could not be opened";
      });
}
