#pragma once

#include <QString>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// The stored boot ad, as "queryWelcome.do" delivered it.
class BootAdvertisingModel : public BaseModel {
  FL_RECORD(BootAdvertisingModel, {"showType", "isshow"}, {"adImagePath", "imgpath"},
            {"showTime", "showtime"}, {"downloadurl"}, {"outlinkurl"})
  // 0 (also when absent) close at once, 1 close after showTime ms, else stay.
  FL_VALUE(showType, setShowType)
  FL_TEXT(adImagePath, setAdImagePath)
  FL_VALUE(showTime, setShowTime)
  FL_TEXT(downloadurl, setDownloadurl)
  FL_TEXT(outlinkurl, setOutlinkurl)
  int showMode() const { return text("showType").toInt(); }
  double showSeconds() const { return text("showTime").toDouble() / 1000; }
};

// The boot ad's endpoint, "queryWelcome.do": the ad to show at the next
// launch. Only "appid" is encrypted and covered by the token (signed with the
// empty sign); "imgtype" picks the picture size and "version" goes empty.
class BootAdvertisingAPI {
 public:
  // The decrypted ad on success; an empty record, the message and Failed on
  // any failure (transport, a "status" other than "0", "data" that does not
  // decrypt to a JSON object).
  using ResultBlock = TypedResultBlock<BootAdvertisingModel>;

  // One request; `screenHeight` is the main screen's height in points
  // (below 500 asks for the small picture, "imgtype" "2", else "3").
  void bootWelcom(double screenHeight, ResultBlock result);
};
