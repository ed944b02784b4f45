#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The boot ad's endpoint, "queryWelcome.do": the ad to show at the next
// launch. Only "appid" is encrypted and covered by the token (signed with the
// empty sign); "imgtype" picks the picture size and "version" goes empty.
class BootAdvertisingAPI {
 public:
  // The decrypted ad dictionary on success; nothing, the message and false on
  // any failure (transport, a "status" other than "0", "data" that does not
  // decrypt to a JSON object).
  using ResultBlock =
      std::function<void(const std::optional<QVariantMap>& ad, const QString& msg, bool ok)>;

  // One request; `screenHeight` is the main screen's height in points
  // (below 500 asks for the small picture, "imgtype" "2", else "3").
  void bootWelcom(double screenHeight, ResultBlock result);
};
