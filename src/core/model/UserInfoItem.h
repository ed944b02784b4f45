#pragma once

#include <QStringList>
#include <functional>

#include "core/model/BaseModel.h"

// The signed-in user's record and the app's only sign-in state. One shared
// record lives for the life of the app: filled from the login reply, archived
// to "userloginarchive" in the documents folder (under "kUserLoginKey") so the
// user stays signed in across launches, and cleared on sign-out. A user is
// signed in exactly when sign() is non-empty.
//
// The login password is kept in memory here and in the credential store
// (CredentialStore::shared()) on archive(); it never goes into the archive
// file. Where no store works the password is simply not kept.
//
// Main thread only.
class UserInfoItem : public BaseModel {
  FL_RECORD(UserInfoItem, {"accountId"}, {"headportrait"}, {"allpoints"}, {"totalbonus"},
            {"prizecount"}, {"nickname"}, {"sign"}, {"pushid"}, {"phoneaccount"}, {"msisdn"},
            {"linkname"}, {"address"}, {"bankno"}, {"bankname"}, {"realname"}, {"qq"}, {"email"},
            {"age"}, {"sex"}, {"occupation"}, {"favorite"}, {"income"}, {"datacompletion"},
            {"isbindPhone"}, {"isbindOtherLogin"})

  // Filled from the reply (text; "" while unset).
  FL_TEXT(accountId, setAccountId)
  FL_TEXT(headportrait, setHeadportrait)
  FL_TEXT(allpoints, setAllpoints)
  FL_TEXT(totalbonus, setTotalbonus)
  FL_TEXT(prizecount, setPrizecount)
  FL_TEXT(nickname, setNickname)
  FL_TEXT(sign, setSign)
  FL_TEXT(pushid, setPushid)
  FL_TEXT(phoneaccount, setPhoneaccount)
  FL_TEXT(msisdn, setMsisdn)
  FL_TEXT(linkname, setLinkname)
  FL_TEXT(address, setAddress)
  FL_TEXT(bankno, setBankno)
  FL_TEXT(bankname, setBankname)
  FL_TEXT(realname, setRealname)
  FL_TEXT(qq, setQq)
  FL_TEXT(email, setEmail)
  FL_TEXT(age, setAge)
  FL_TEXT(sex, setSex)
  FL_TEXT(occupation, setOccupation)
  FL_TEXT(favorite, setFavorite)
  FL_TEXT(income, setIncome)
  FL_TEXT(datacompletion, setDatacompletion)
  FL_TEXT(isbindPhone, setIsbindPhone)
  FL_TEXT(isbindOtherLogin, setIsbindOtherLogin)

  // Kept and archived, but no reply fills them through the table.
  FL_TEXT(account, setAccount)
  // The chosen area id; "0" while unset. setUserAreaID() also posts and archives.
  QString userAreaID() const;
  void setUserAreaID(const QString& areaId);

  // The login password as the user typed it; a null QString while unset.
  // Never archived to the file; see archive().
  QString password() const;
  void setPassword(const QVariant& value) { setField(QStringLiteral("password"), value); }

  // In memory only.
  FL_TEXT(advId, setAdvId)
  FL_TEXT(currentAdvId, setCurrentAdvId)
  FL_TEXT(type, setType)
  FL_VALUE(accountIsCollect, setAccountIsCollect)  // invalid while unset
  FL_VALUE(loginNum, setLoginNum)                  // invalid while unset

  // favorite() split at ","; an unset favorite gives one empty text. What is
  // assigned through setFavoriteArray() is kept but never read back.
  QStringList favoriteArray() const;
  void setFavoriteArray(const QStringList& value) { m_favoriteArray = value; }

  // True when sign() is non-empty. setIsLogin() stores a flag nothing reads.
  bool isLogin() const { return !sign().isEmpty(); }
  void setIsLogin(bool value) { m_isLoginFlag = value; }

  // phoneaccount with its middle hidden: below 8 characters the text itself,
  // otherwise the first 3 characters, "****" and the characters from index 7 on.
  QString phoneaccountWithStar() const;

  // The shared record, read from the archive on first use.
  static UserInfoItem& sharedUser();
  // Reads the shared record again from the archive, as a new launch does
  // (tests that simulate a relaunch).
  static void resetSharedUser();

  // The archive's path; creates the file, empty, when it does not exist.
  static QString userInfoFilePath();
  // Reads the archive; a missing, empty or damaged file gives an empty record.
  // The password comes back from the credential store.
  static UserInfoItem unarchive();
  // Writes the record to the archive file (atomically) and its password to the
  // credential store (an empty password removes the stored one). Returns
  // whether the file was written.
  bool archive() const;

  // Signs the user out: empties 26 fields (pushid and userAreaID stay), forgets
  // the stored password, empties the per-user cache and removes the archive.
  // When the file cannot be removed it is overwritten with a signed-out record
  // so the next launch starts signed out all the same. Posts
  // kFLNotificationForUserLogout and returns true when the archive no longer
  // signs anyone in.
  bool logout();

  // Copies a reply's user fields into the record (does not archive). Missing,
  // null and empty values are skipped, except that a present empty "sign" is
  // copied (signing the user out in memory). "userAreaID" is stored without
  // the notification and archive of setUserAreaID().
  void updateUser(const QVariantMap& reply);

  // The archive file's removal, replaceable by tests that need it to fail.
  using FileRemover = std::function<bool(const QString& path)>;
  static void setFileRemover(FileRemover remover);

  // Key of the password in the credential store.
  static QString passwordStoreKey() { return QStringLiteral("kUserLoginKey.password"); }

 protected:
  QStringList extraArchivedProperties() const override;
  bool isSecretProperty(const QString& property) const override;

 private:
  QStringList m_favoriteArray;
  bool m_isLoginFlag = false;
};
