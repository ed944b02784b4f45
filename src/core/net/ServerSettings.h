#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/net/FLEncrypt.h"

// The two keys an endpoint owns: the 8-character DES key that encrypts its
// request values and decrypts its reply fields, and the 128-character token
// key mixed into the request token. Both come from the settings file.
struct EndpointKeyPair {
  QString desKey;
  QString tokenKey;
  // DES takes the key's first 8 bytes; a shorter key cannot encrypt.
  bool isValid() const { return desKey.toUtf8().size() >= 8 && !tokenKey.isEmpty(); }
};

// The server agreement read from one INI settings file (see config/server.ini
// for its shape): the base address, the 8 token digest positions and every
// endpoint's key pair, grouped by server area. FL_SERVER_URL overrides the
// base address.
//
// Nothing here logs a key: a missing or damaged entry is reported by its
// area and name only.
class ServerSettings {
 public:
  static ServerSettings& shared();

  // Where the app finds its settings: "--settings PATH" on the command line,
  // else the FL_SETTINGS environment variable, else the sample beside the code.
  static QString locate(const QStringList& arguments);
  static QString sampleFile();

  // Reads the file (replacing what was loaded). Returns false, with a reason
  // in error(), when the file is missing or its [server] group is unusable;
  // endpoint entries are checked when they are asked for.
  bool load(const QString& path);
  // locate() + load() + FL_SERVER_URL; used by the app and the sandbox.
  bool loadForArguments(const QStringList& arguments);
  QString error() const { return m_error; }
  QString filePath() const { return m_path; }

  // Without a trailing "/"; endpoint URLs add "/" + module + "/" + action.
  QString baseURL() const { return m_baseURL; }
  // The lottery partner's site, named in the texts after a lottery exchange.
  QString lotterySite() const { return m_lotterySite; }
  // The app's page in the app store, where the rating prompt sends the user.
  QString storeURL() const { return m_storeURL; }
  // The password the server gives an account whose phone is bound right after
  // a social sign-in (the phone-completion form sends it and shows it to the
  // user). Part of the server agreement, so it is a setting; never logged.
  QString bindDefaultPassword() const { return m_bindDefaultPassword; }
  // How long the app keeps an idle connection for the next request ("keep_alive",
  // in seconds; KeptAliveConnections holds it for every reader of the app).
  // A server's keep-alive must be longer.
  static constexpr int kMaxKeepAliveSeconds = 3600;
  void setBaseURL(const QString& url);
  const FLEncrypt::TokenPositions& tokenPositions() const { return m_positions; }
  void setTokenPositions(const FLEncrypt::TokenPositions& positions) { m_positions = positions; }

  // The pair of the entry `name` in the group `area`, references resolved.
  // An unknown or damaged entry gives an invalid (empty) pair.
  EndpointKeyPair keyPair(const QString& area, const QString& name) const;
  bool hasEndpoint(const QString& area, const QString& name) const;
  // Sets one entry directly (tests).
  void setKeyPair(const QString& area, const QString& name, const EndpointKeyPair& pair);

  static bool validPositions(const FLEncrypt::TokenPositions& positions);

  // Groups of plain deployment values (not endpoint keys): "alipay",
  // "payplugin" and "lost_answers". An absent value reads as a null string.
  static bool isPlainGroup(const QString& group);
  QString plainValue(const QString& group, const QString& key) const;
  // A plain value of whole seconds, at least 1; an absent value reads as
  // `fallback`, and so does an unusable one (with a warning naming it).
  int plainSeconds(const QString& group, const QString& key, int fallback) const;
  void setPlainValue(const QString& group, const QString& key, const QString& value);
  // A plain value naming a file: "~/" stands for the home folder.
  QString plainPath(const QString& group, const QString& key) const;
  // A plain value naming an address: one beginning with "/" is a path on the
  // server's base address; an empty value stays empty.
  QString plainURL(const QString& group, const QString& key) const;

 private:
  void readKeepAlive(const QString& text);
  QString resolve(const QString& area, const QString& name, int half, int depth) const;

  QString m_path;
  QString m_error;
  QString m_baseURL;
  QString m_lotterySite;
  QString m_storeURL;
  QString m_bindDefaultPassword;
  FLEncrypt::TokenPositions m_positions{0, 1, 2, 3, 4, 5, 6, 7};
  // "area/name" -> the two raw halves (a literal key or "@area/name").
  QHash<QString, QStringList> m_entries;
  // "group/key" -> value, for the plain groups.
  QHash<QString, QString> m_plain;
};
