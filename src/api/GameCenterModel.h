#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// One game of the game centre. bannerpic, filepath and logo travel
// DES-encrypted and are decrypted when the list is filled.
class GameCenterModelItem : public BaseModel {
  FL_RECORD(GameCenterModelItem, {"bannerpic"}, {"filepath"}, {"filesize"}, {"logo"}, {"note"},
            {"slogan"}, {"title"}, {"version"}, {"appmark"})
  FL_TEXT(bannerpic, setBannerpic)
  FL_TEXT(filepath, setFilepath)
  FL_TEXT(filesize, setFilesize)
  FL_TEXT(logo, setLogo)
  FL_TEXT(note, setNote)
  FL_TEXT(slogan, setSlogan)
  FL_TEXT(title, setTitle)
  FL_TEXT(version, setVersion)
  FL_TEXT(appmark, setAppmark)
};

// The game centre's list of games to download, filled from the reply's
// "data" (as itemList) with the encrypted fields decrypted under deskey.
class GameCenterModel : public BaseModel {
  FL_RECORD(GameCenterModel, {"itemList", "data"})

  // The reply of gameList.do with the key that decrypts its fields.
  static GameCenterModel initWithDic(const QVariantMap& reply, const QString& deskey);
  // The same with the game list endpoint's own key.
  static GameCenterModel initWithDic(const QVariantMap& reply);

  const QList<GameCenterModelItem>& itemList() const { return m_itemList; }
  QString deskey() const { return m_deskey; }
  // One record per element, in order, its encrypted fields decrypted.
  void setItemList(const QVariantList& games);

  void assignField(const QString& property, const QVariant& value) override;

  // The block gets the games of the reply when "status" is "0" (none
  // otherwise), the message and whether there is a reply. Fetched without the
  // user's credentials.
  using GameListBlock = TypedResultBlock<GameCenterModel>;
  static void getDataFromServes(GameListBlock result);

  static const ApiEndpoint& gameListEndpoint();

 private:
  QList<GameCenterModelItem> m_itemList;
  QString m_deskey;
};
