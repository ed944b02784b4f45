/*
 * Turns ApiEndpoint declarations into requests and checks their replies. Each endpoint resolves
 * its URL and keys from ServerSettings on every call. The send functions check the keys, encode
 * the form through CommonAPI and pass it to BaseAPI with the endpoint's verb and delivery; key and
 * encoding failures are reported asynchronously. The ApiReply functions evaluate a ReplyCheck on a
 * reply's status or code, wrap result blocks with such a check, and DES-decrypt whole replies or
 * single fields.
 */
#include "core/net/ApiEndpoint.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include "core/net/EndpointDelivery.h"
#include "core/net/FLEncrypt.h"
#include "core/net/NetLog.h"
#include "platform/MainQueue.h"

QString ApiEndpoint::path() const {
  return QString::fromUtf8(module) + '/' + QString::fromUtf8(action);
}

QString ApiEndpoint::url() const {
  // The base address is read on each call, so a change in the settings affects the next URL built.
  return ServerSettings::shared().baseURL() + '/' + path();
}

QString ApiEndpoint::name() const {
  // Example: a settingsName of "addGroup.do" wins over the action "add.do"; a null settingsName
  // falls back to the action.
  return QString::fromUtf8(settingsName ? settingsName : action);
}

EndpointKeyPair ApiEndpoint::keys() const {
  return ServerSettings::shared().keyPair(QString::fromUtf8(area), name());
}

namespace {

// An endpoint that encrypts needs both its keys from the settings file; without
// them the request is not sent. The log names the endpoint, never a key.
bool keysUsable(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
                const EndpointKeyPair& keys) {
  // A request with no encrypted part never needs keys, so it passes even when the settings have
  // none.
  if (!encrypted || keys.isValid()) return true;
  qCWarning(lcNet).noquote() << "request" << endpoint.path() << "not sent: the settings file"
                             << ServerSettings::shared().filePath() << "has no usable keys for"
                             << QString::fromUtf8(endpoint.area) + '/' + endpoint.name();
  return false;
}

}  // namespace

namespace {

// Encodes the request for the endpoint straight into the bytes it sends and
// sends them with the endpoint's verb; a request that cannot be encoded fails
// on the next turn.
template <class Block>
void encodeAndSend(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
                   const QVariantMap& plain, const std::optional<QString>& sign, Block result) {
  // Keys are checked before encoding, so a keyless endpoint reports the network failure text
  // rather than the encryption failure text.
  const EndpointKeyPair keys = endpoint.keys();
  if (!keysUsable(endpoint, encrypted, keys)) {
    BaseAPI::failLater(std::move(result), BaseAPI::kNetworkFailureText);
    return;
  }
  // encodeForm gives nothing when a value cannot be encrypted.
  const auto form = CommonAPI::encodeForm(encrypted, plain, sign, keys.desKey, keys.tokenKey);
  if (!form) {
    BaseAPI::failLater(std::move(result), CommonAPI::kEncryptFailureText);
    return;
  }
  const Delivery delivery = EndpointDelivery::of(endpoint);
  // Only Get selects the query form; every other method posts.
  if (endpoint.method == HttpMethod::Get)
    BaseAPI::sharedAPI().getForm(endpoint.url(), *form, std::move(result), delivery);
  else
    BaseAPI::sharedAPI().postForm(endpoint.url(), *form, std::move(result), delivery);
}

}  // namespace

// send and sendJson share one body. Only the block type differs, and it selects the matching
// getForm or postForm overload.
void ApiRequest::send(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
                      const QVariantMap& plain, const std::optional<QString>& sign,
                      APIResultBlock result) {
  encodeAndSend(endpoint, encrypted, plain, sign, std::move(result));
}

void ApiRequest::sendJson(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
                          const QVariantMap& plain, const std::optional<QString>& sign,
                          JsonResultBlock result) {
  encodeAndSend(endpoint, encrypted, plain, sign, std::move(result));
}

void ApiRequest::sendForData(const ApiEndpoint& endpoint,
                             const std::optional<QVariantMap>& encrypted, const QVariantMap& plain,
                             const std::optional<QString>& sign, APIDataBlock result) {
  const EndpointKeyPair keys = endpoint.keys();
  if (!keysUsable(endpoint, encrypted, keys)) {
    // The failure is posted to the main queue rather than called directly, and an empty block is
    // skipped.
    MainQueue::main().post([result = std::move(result)] {
      if (result) result(std::nullopt, BaseAPI::kNetworkFailureText);
    });
    return;
  }
  // Encoding and sending are left to getDataWithNetwork, which receives the keys directly.
  CommonAPI::getDataWithNetwork(endpoint.url(), encrypted, plain, sign, keys.desKey, keys.tokenKey,
                                std::move(result), EndpointDelivery::of(endpoint));
}

void ApiRequest::sendPlain(const ApiEndpoint& endpoint, const QVariantMap& params,
                           APIResultBlock result) {
  // No key check and no encoding: the params go to BaseAPI as given.
  const Delivery delivery = EndpointDelivery::of(endpoint);
  if (endpoint.method == HttpMethod::Get)
    BaseAPI::sharedAPI().get(endpoint.url(), params, std::move(result), delivery);
  else
    BaseAPI::sharedAPI().post(endpoint.url(), params, std::move(result), delivery);
}

namespace {

// The leading integer of a text, as the server's integer statuses are read:
// optional spaces and sign, then digits. Nothing when there are no digits.
std::optional<qint64> leadingInteger(const QVariant& value) {
  // Numbers convert directly; booleans and other non-text types give nothing.
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
      value.typeId() == QMetaType::LongLong)
    return value.toLongLong();
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString().trimmed();
  qsizetype i = 0;
  // Example: " -12abc" trims to "-12abc", the sign and digits end at index 3, and the result is
  // -12. "+" or "abc" give nothing.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const qsizetype digits = i;
  while (i < text.size() && text[i].isDigit())
    ++i;
  if (i == digits) return std::nullopt;
  return text.left(i).toLongLong();
}

}  // namespace

namespace {

// A reply's check from its "status" and (read only for that check) its "code".
template <class CodeOf>
bool statusPasses(ReplyCheck check, const QVariant& status, CodeOf code) {
  // code is a callable, so the "code" entry is looked up only for CodeSuccess.
  switch (check) {
    case ReplyCheck::StatusZero:
      // The type must be text: a number 0 fails here but passes IntegerStatus.
      return status.typeId() == QMetaType::QString && status.toString() == QLatin1String("0");
    case ReplyCheck::IntegerStatus:
      // An empty optional never equals 0, so a missing or non-numeric status fails, while "0", "
      // 0" and "0ok" pass.
      return leadingInteger(status) == 0;
    case ReplyCheck::CodeSuccess:
      return code().toString() == QLatin1String("SUCCESS");
    case ReplyCheck::NotTwo:
      // A missing status converts to empty text and passes; the integer 2 converts to "2" and
      // fails.
      return status.toString() != QLatin1String("2");
    case ReplyCheck::TransportOnly:
      return true;
  }
  // Reached only for a value outside the enumeration.
  return false;
}

}  // namespace

bool ApiReply::passes(ReplyCheck check, const QVariantMap& reply) {
  return statusPasses(check, reply.value(QStringLiteral("status")),
                      [&] { return reply.value(QStringLiteral("code")); });
}

bool ApiReply::passes(ReplyCheck check, const QJsonObject& reply) {
  // JSON numbers become doubles through toVariant, and leadingInteger accepts doubles.
  return statusPasses(check, reply.value(QLatin1String("status")).toVariant(),
                      [&] { return reply.value(QLatin1String("code")).toVariant(); });
}

APIResultBlock ApiReply::passingOnly(ReplyCheck check, APIResultBlock result) {
  return [check, result = std::move(result)](const std::optional<QVariantMap>& json,
                                             const QString& msg, bool ok) {
    // An empty block is never called, even on failure.
    if (!result) return;
    // Any failure, whether transport or check, sends no dictionary but keeps the message.
    if (ok && json && passes(check, *json))
      result(json, msg, true);
    else
      result(std::nullopt, msg, false);
  };
}

std::optional<QVariant> ApiReply::decryptWholeData(const QVariant& data, const QString& desKey) {
  // Straight from ciphertext bytes to the JSON parser, which checks UTF-8 itself.
  if (data.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = data.toString();
  const auto decoded = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  // Strict decoding rejects bad characters, and the length test also rejects unpadded text: "QUJD"
  // (4 characters) is accepted, "QUJ" is not.
  if (!decoded || text.size() % 4 != 0) return std::nullopt;
  const auto plain = FLEncrypt::desDecryptBytes(*decoded, desKey.toUtf8());
  // An empty plaintext is rejected before parsing.
  if (!plain || plain->isEmpty()) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(*plain, &error);
  if (error.error != QJsonParseError::NoError) return std::nullopt;
  // An object gives a QVariantMap, and an array gives a QVariantList.
  return doc.toVariant();
}

QVariant ApiReply::decryptValue(const QVariant& value, const QString& desKey) {
  // A null key skips decryption, and non-text values pass unchanged. On a failed decryption, the
  // original value is returned.
  if (value.typeId() != QMetaType::QString || desKey.isNull()) return value;
  if (auto plain = FLEncrypt::desDecrypt(*static_cast<const QString*>(value.constData()), desKey))
    return std::move(*plain);
  return value;
}

QVariant ApiReply::decryptJsonValue(const QJsonValue& value, QByteArrayView desKey) {
  if (value.isString()) {
    QString text = value.toString();
    // A string that fails to decrypt comes back as the same text. Non-strings convert as toVariant
    // gives them, so numbers become doubles.
    if (auto plain = FLEncrypt::desDecryptText(text, desKey)) return std::move(*plain);
    return text;
  }
  return value.toVariant();
}

QVariant ApiReply::decryptFields(const QVariant& data, const QStringList& fields,
                                 const QString& desKey) {
  if (data.typeId() == QMetaType::QVariantList) {
    QVariantList out;
    const QVariantList items = data.toList();
    out.reserve(items.size());
    // An item for which desDecryptDataSource gives nothing is kept as it was, so the output has
    // the same length and order as the input.
    for (const QVariant& item : items) {
      const auto decrypted = CommonAPI::desDecryptDataSource(item, fields, desKey);
      out.append(decrypted ? QVariant(*decrypted) : item);
    }
    return out;
  }
  if (const auto decrypted = CommonAPI::desDecryptDataSource(data, fields, desKey))
    return *decrypted;
  return data;
}

QString ApiReply::imgType(double screenHeight, double threshold) {
  // The comparison is strictly below: at threshold 568, a height of 480 gives "2" and a height of
  // 568 gives "3".
  return screenHeight < threshold ? QStringLiteral("2") : QStringLiteral("3");
}
