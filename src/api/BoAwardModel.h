#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "api/BoAwardRecords.h"
#include "core/net/ApiEndpoint.h"

// The treasure rooms for the screens: the lobby's prize list, joining a room,
// one page of a room, one page of the room history and the plain room shake.
// Every operation reads the signed-in user's account id and sign when called,
// sends "appid" "1" and calls its block exactly once on the main thread.
class BoAwardModel {
 public:
  // (data, message): the join and the plain shake. The data is the reply's
  // "data" object ("bocode" or "dice"), or nothing when there is none.
  using DataMsgBlock =
      std::function<void(const std::optional<QVariantMap>& data, const QString& msg)>;
  using PrizeListBlock = TypedResultBlock<QList<BoAwardPrizeItem>>;
  using RoomBlock = std::function<void(BoAwardRoomModel* room, const QString& msg, bool ok)>;
  using HistoryBlock = std::function<void(const std::shared_ptr<BoAwardHistoryModel>& history,
                                          const QString& msg, bool ok)>;

  static const QString kUseCacheText;    // "使用缓存数据!"
  static const QString kNoMoreDataText;  // "没有更多数据了!"
  static const QString kLoadingText;     // a load of the history tab is under way
  static const QString kSupersededText;  // a reload replaced this load

  static BoAwardModel& shareModel();

  // (the prizes with "prizemessageid" and "imgpath" decrypted, msg, true) on
  // status "0"; (no prizes, msg, false) otherwise.
  void queryBoPrizeWithCurrpage(const QString& currpage, PrizeListBlock result);
  // (the join reply's "data", msg) on success; (nothing, msg) otherwise.
  void getBoAwardShakeGoRoom(const QString& prizemessageid, DataMsgBlock result);
  // One page of a room into `room` (reset first when asked). A room whose
  // pages are all loaded answers (nullptr, kNoMoreDataText, false) without a
  // request. The room is held weakly: one that is gone when the reply comes
  // gives (nullptr, msg, false), as does a call without a room.
  void getBoAwardRoomInfo(BoAwardRoomModel* room, bool reset, const QString& prizemessageid,
                          RoomBlock result);
  // One page of a history tab into the container under `cacheKey`: the stored
  // one at once with usedCache; (container, kNoMoreDataText, true) when all is
  // loaded; page 0 on reset. The block always gets a container. A load without
  // reset while one is in flight answers (container, kLoadingText, false); a
  // reset replaces a load in flight, whose reply is dropped.
  void getBoAwardHistoryType(const QString& type, const QString& cacheKey, bool usedCache,
                             bool reset, HistoryBlock result);
  // (the reply's "data", msg) when the server passed it; (nothing, msg) otherwise.
  void getBoAwardShake(const QString& prizemessageid, DataMsgBlock result);

  // "imgtype" for the current main screen.
  static QString currentImgType();

 private:
  BoAwardModel() = default;
  QHash<QString, quint64> m_historyLoads;
  quint64 m_lastSerial = 0;
};
