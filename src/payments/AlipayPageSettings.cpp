/*
 * Fills the desktop payment service's settings from the [alipay] server settings, with the
 * service's own constants as the fallback for both delays.
 */
#include "payments/AlipayPageSettings.h"

#include "core/net/ServerSettings.h"

AlipayDesktopService::Settings alipayPageSettings() {
  const ServerSettings& s = ServerSettings::shared();
  AlipayDesktopService::Settings settings;
  settings.pageURL = s.plainURL("alipay", "pay_page");
  settings.resultNoticeDelay =
      s.plainSeconds("alipay", "result_notice", AlipayDesktopService::kDefaultResultNoticeDelay);
  settings.resultWait =
      s.plainSeconds("alipay", "result_wait", AlipayDesktopService::kDefaultResultWait);
  return settings;
}
