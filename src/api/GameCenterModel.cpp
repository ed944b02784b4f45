/*
 * Builds the game centre's download list from the gameList.do reply. getDataFromServes sends appid
 * "1" and type 2 under the empty sign and hands any reply dictionary to initWithDic. initWithDic
 * stores the endpoint's DES key before setAttributes, because the "itemList" field is routed
 * through assignField to setItemList, which decrypts each game's bannerpic, filepath and logo
 * under that stored key.
 */
#include "api/GameCenterModel.h"

namespace {
const ApiEndpoint kGameList{"about", "wlp/molive_618", "gameList.do"};
}

const ApiEndpoint& GameCenterModel::gameListEndpoint() {
  return kGameList;
}

GameCenterModel GameCenterModel::initWithDic(const QVariantMap& reply, const QString& deskey) {
  GameCenterModel model;
  // Must come before setAttributes: setItemList reads m_deskey while the items are being assigned.
  model.m_deskey = deskey;
  model.setAttributes(reply);
  return model;
}

GameCenterModel GameCenterModel::initWithDic(const QVariantMap& reply) {
  return initWithDic(reply, kGameList.keys().desKey);
}

void GameCenterModel::setItemList(const QVariantList& games) {
  QList<GameCenterModelItem> items;
  items.reserve(games.size());
  for (const QVariant& game : games) {
    const QVariant plain =
        ApiReply::decryptFields(game, {"bannerpic", "filepath", "logo"}, m_deskey);
    // An element that is not an object after decryption is dropped, so the list can be shorter
    // than "data"; the rest keep their order.
    if (plain.typeId() != QMetaType::QVariantMap) continue;
    items.append(GameCenterModelItem::initWithDataDic(plain.toMap()));
  }
  // Replaces the whole list, so a second assignment does not append.
  m_itemList = items;
}

void GameCenterModel::assignField(const QString& property, const QVariant& value) {
  // Only "itemList" is intercepted; every other property takes the base assignment.
  if (property == QLatin1String("itemList")) return setItemList(value.toList());
  BaseModel::assignField(property, value);
}

void GameCenterModel::getDataFromServes(GameListBlock result) {
  ApiRequest::sendForData(
      kGameList, QVariantMap{{"appid", "1"}}, QVariantMap{{"type", 2}}, QString(""),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg) {
        // An empty block is skipped, so the reply is then discarded.
        if (!result) return;
        // Without a reply dictionary the block gets an empty model and Failed.
        if (!json) return result(GameCenterModel(), msg, ResultStatus::Failed);
        result(initWithDic(*json), msg, ResultStatus::Ok);
      });
}
