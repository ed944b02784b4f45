#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/net/BaseAPI.h"

// Completion of the encode-and-post shortcut: the whole reply only when the
// transport succeeded and its "status" is the text "0", else nothing; and the
// HTTP layer's message.
using APIDataBlock =
    std::function<void(const std::optional<QVariantMap>& data, const QString& msg)>;

// The request encoder. Sensitive values are DES-encrypted one by one under
// the endpoint's DES key, in case-insensitive key order, and "token" covers
// the sign, the endpoint's token key and the joined ciphertexts. Plain values
// are merged in last and win on a clash (even over "token").
//
// A sign given as std::nullopt is an absent sign ("(null)" in the token); an
// empty QString is the empty sign.
class CommonAPI {
 public:
  // Given to the caller when a value is too long to encrypt (1024 UTF-8 bytes
  // or more); such a request is never sent.
  static const QString kEncryptFailureText;

  // The keys in the order their ciphertexts enter the token.
  static QStringList sortedKeys(const QVariantMap& params);

  // Every value encrypted, plus "token". Nothing when a value cannot be
  // encrypted: a request must not go out without one of its ciphertexts.
  static std::optional<QVariantMap> encryptParams(const QVariantMap& params,
                                                  const std::optional<QString>& sign,
                                                  const QString& desKey, const QString& tokenKey);
  // The form to send. Without an encrypted dictionary (nullopt) there is no
  // token; an empty one still gets a token over the sign and the token key.
  static std::optional<QVariantMap> encryptParams(const std::optional<QVariantMap>& encrypted,
                                                  const QVariantMap& normal,
                                                  const std::optional<QString>& sign,
                                                  const QString& desKey, const QString& tokenKey);

  // The body (or query) the request sends: exactly the bytes of
  // BaseAPI::formEncode(*encryptParams(...)), written straight from the
  // ciphertexts without a QVariantMap on the way. Nothing when a value cannot
  // be encrypted.
  static std::optional<QByteArray> encodeForm(const std::optional<QVariantMap>& encrypted,
                                              const QVariantMap& normal,
                                              const std::optional<QString>& sign,
                                              const QString& desKey, const QString& tokenKey);

  // Encodes, posts through BaseAPI and checks "status". The block runs once
  // on the main thread; an unencryptable value gives (nothing,
  // kEncryptFailureText) without a request, and so does a missing or short
  // key with (nothing, the network text), logged as a warning.
  static void getDataWithNetwork(const QString& url, const std::optional<QVariantMap>& encrypted,
                                 const QVariantMap& normal, const std::optional<QString>& sign,
                                 const QString& desKey, const QString& tokenKey,
                                 APIDataBlock result, Delivery delivery = Delivery::Once);

  // A copy of the item with the listed fields decrypted. A field that does not
  // decrypt keeps its text; a missing one stays missing. Nothing when the item
  // is not a dictionary, the list is absent or the key is null.
  static std::optional<QVariantMap> desDecryptDataSource(const QVariant& item,
                                                         const std::optional<QStringList>& keys,
                                                         const QString& desKey);
};
