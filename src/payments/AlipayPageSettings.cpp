#include "payments/AlipayPageSettings.h"

#include "core/net/ServerSettings.h"
#include "payments/PaymentsLog.h"

namespace {

// An [alipay] setting of whole seconds, at least 1.
int secondsSetting(const char* key, int fallback) {
  const QString text = ServerSettings::shared().plainValue("alipay", key);
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const int seconds = text.toInt(&ok);
  if (ok && seconds >= 1) return seconds;
  qCWarning(lcPayments).noquote() << "settings: [alipay]" << key
                                  << "must be a whole number of seconds from 1; using" << fallback;
  return fallback;
}

}  // namespace

AlipayDesktopService::Settings alipayPageSettings() {
  AlipayDesktopService::Settings settings;
  settings.pageURL = ServerSettings::shared().plainURL("alipay", "pay_page");
  settings.resultNoticeDelay =
      secondsSetting("result_notice", AlipayDesktopService::kDefaultResultNoticeDelay);
  settings.resultWait = secondsSetting("result_wait", AlipayDesktopService::kDefaultResultWait);
  return settings;
}
