#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

#include "api/BoAwardRecords.h"
#include "core/net/ApiEndpoint.h"

// The treasure rooms for the screens: the lobby's prize list, joining a room,
// one page of a room, one page of the room history and the plain room shake.
// Every operation reads the signed-in user's account id and sign when called,
// sends "appid" "1" and calls its block exactly once on the main thread.
class BoAwardModel {
 public:
  // The join and the plain shake: the reply's "data" object ("bocode" or
  // "dice") and Ok, or an empty result and Failed when there is none.
  using ShakeBlock = TypedResultBlock<BoAwardShakeResult>;
  using PrizeListBlock = TypedResultBlock<QList<BoAwardPrizeItem>>;
  using RoomBlock = TypedResultBlock<BoAwardRoomModel*>;
  using HistoryBlock = TypedResultBlock<std::shared_ptr<BoAwardHistoryModel>>;

  static const QString kUseCacheText;    // "使用缓存数据!"
  static const QString kNoMoreDataText;  // "没有更多数据了!"

  static BoAwardModel& shareModel();

  // (the prizes with "prizemessageid" and "imgpath" decrypted, msg, Ok) on
  // status "0"; (no prizes, msg, Failed) otherwise.
  void queryBoPrizeWithCurrpage(const QString& currpage, PrizeListBlock result);
  // (the join reply's "data", msg, Ok) on success; (empty, msg, Failed)
  // otherwise, Unanswered when the request went out and no answer came back.
  void getBoAwardShakeGoRoom(const QString& prizemessageid, ShakeBlock result);
  // One page of a room into `room` (reset first when asked). A room whose
  // pages are all loaded answers (nullptr, kNoMoreDataText, Failed) without a
  // request. The room is held weakly: one that is gone when the reply comes
  // gives (nullptr, msg, Failed), as does a call without a room.
  void getBoAwardRoomInfo(BoAwardRoomModel* room, bool reset, const QString& prizemessageid,
                          RoomBlock result);
  // One page of a history tab into the container under `cacheKey`: the stored
  // one at once with usedCache; (container, kNoMoreDataText, Ok) when all is
  // loaded; page 0 on reset. The block always gets a container. A load without
  // reset while one is in flight answers (container, "", AlreadyLoading); a
  // reset replaces a load in flight, whose reply comes as Superseded.
  void getBoAwardHistoryType(const QString& type, const QString& cacheKey, bool usedCache,
                             bool reset, HistoryBlock result);
  // (the reply's "data", msg, Ok) when the server passed it; (empty, msg,
  // Failed) otherwise.
  void getBoAwardShake(const QString& prizemessageid, ShakeBlock result);

  // "imgtype" for the current main screen.
  static QString currentImgType();

 private:
  BoAwardModel() = default;
  QHash<QString, quint64> m_historyLoads;
  quint64 m_lastSerial = 0;
};
