#include "core/net/CommonAPI.h"

#include "core/net/ApiEndpoint.h"

#include <QUrl>
#include <algorithm>

#include "core/net/BaseAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/NetLog.h"
#include "core/net/ServerSettings.h"
#include "platform/MainQueue.h"

const QString CommonAPI::kEncryptFailureText = QStringLiteral("请求参数过长,无法加密发送");

QStringList CommonAPI::sortedKeys(const QVariantMap& params) {
  QStringList keys = params.keys();
  std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  return keys;
}

std::optional<QVariantMap> CommonAPI::encryptParams(const QVariantMap& params,
                                                    const std::optional<QString>& sign,
                                                    const QString& desKey,
                                                    const QString& tokenKey) {
  QVariantMap result;
  QByteArray joined;  // the Base64 ciphertexts, in key order
  const QByteArray keyBytes = desKey.toUtf8();
  for (const QString& key : sortedKeys(params)) {
    const auto cipher = FLEncrypt::desEncryptBytes(params.value(key).toString().toUtf8(), keyBytes);
    if (!cipher) {
      qCWarning(lcNet) << "DES加密失败";
      qCWarning(lcNet).noquote() << "parameter" << key << "cannot be encrypted; request not sent";
      return std::nullopt;
    }
    const QByteArray text = cipher->toBase64();
    result.insert(key, QString::fromLatin1(text));
    joined += text;
  }
  result.insert(QStringLiteral("token"),
                FLEncrypt::tokenOf((sign ? *sign : QStringLiteral("(null)")) + tokenKey, joined,
                                   ServerSettings::shared().tokenPositions()));
  return result;
}

std::optional<QVariantMap> CommonAPI::encryptParams(const std::optional<QVariantMap>& encrypted,
                                                    const QVariantMap& normal,
                                                    const std::optional<QString>& sign,
                                                    const QString& desKey,
                                                    const QString& tokenKey) {
  QVariantMap form;
  if (encrypted) {
    auto encoded = encryptParams(*encrypted, sign, desKey, tokenKey);
    if (!encoded) return std::nullopt;
    form = std::move(*encoded);
  }
  for (auto it = normal.constBegin(); it != normal.constEnd(); ++it)
    form.insert(it.key(), *it);
  return form;
}

void CommonAPI::getDataWithNetwork(const QString& url, const std::optional<QVariantMap>& encrypted,
                                   const QVariantMap& normal, const std::optional<QString>& sign,
                                   const QString& desKey, const QString& tokenKey,
                                   APIDataBlock result) {
  if (encrypted && !EndpointKeyPair{desKey, tokenKey}.isValid()) {
    // Keys missing from the settings file: a fault of the set-up, not of the
    // values. Logged without the keys; the user sees the network text.
    qCWarning(lcNet).noquote() << "request" << QUrl(url).path()
                               << "not sent: no usable keys for it in the settings file";
    MainQueue::main().post([result = std::move(result)] {
      if (result) result(std::nullopt, BaseAPI::kNetworkFailureText);
    });
    return;
  }
  const auto form = encryptParams(encrypted, normal, sign, desKey, tokenKey);
  if (!form) {
    MainQueue::main().post([result = std::move(result)] {
      if (result) result(std::nullopt, kEncryptFailureText);
    });
    return;
  }
  BaseAPI::sharedAPI().post(
      url, *form,
      ApiReply::passingOnly(ReplyCheck::StatusZero,
                            [result = std::move(result)](const std::optional<QVariantMap>& json,
                                                         const QString& msg, bool) {
                              if (result) result(json, msg);
                            }));
}

std::optional<QVariantMap> CommonAPI::desDecryptDataSource(const QVariant& item,
                                                           const std::optional<QStringList>& keys,
                                                           const QString& desKey) {
  if (item.typeId() != QMetaType::QVariantMap || !keys || desKey.isNull()) return std::nullopt;
  QVariantMap copy = item.toMap();
  for (const QString& name : *keys) {
    auto it = copy.find(name);
    if (it == copy.end()) continue;
    if (it->typeId() != QMetaType::QString) continue;
    if (const auto plain = FLEncrypt::desDecrypt(it->toString(), desKey)) *it = *plain;
  }
  return copy;
}
