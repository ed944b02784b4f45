#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/net/BaseAPI.h"
#include "core/net/CommonAPI.h"
#include "core/net/ResultStatus.h"
#include "core/net/ServerSettings.h"

// What every server area shares: the endpoint declaration, the four ways a
// request is built, the reply checks and the decryption of replies.
//
// How an API wrapper declares and calls an endpoint (keys come from the
// settings file, group "home", entry "queryAdvType.do"):
//
//   // HomeADAPI.cpp
//   namespace {
//   const ApiEndpoint kQueryAdvType{"home", "wlp/moprize_618", "queryAdvType.do"};
//   }
//   void HomeADAPI::queryAdvType(const QString& appid, const QString& areaid,
//                                APIResultBlock result) {
//     ApiRequest::send(kQueryAdvType, QVariantMap{{"appid", appid}},
//                      QVariantMap{{"areaid", areaid}}, QString(""), std::move(result));
//   }
//
//   // HomeADModel.cpp: check the reply, decrypt listed fields, hand over.
//   HomeADAPI::sharedAPI().queryAdvType("1", area, [block](auto json, auto msg, bool ok) {
//     if (!ok || !ApiReply::passes(ReplyCheck::StatusZero, *json))
//       return block(json ? QVariant(*json) : QVariant(), msg, false);
//     const QString des = kQueryAdvType.keys().desKey;
//     block(QVariantMap{{"data", ApiReply::decryptFields(json->value("data"),
//                                                        {"typeid", "typename"}, des)}},
//           msg, true);
//   });
//
// A list read into records is sent with ApiRequest::sendJson instead: its
// block gets the parsed object, and HomeModelSupport::decryptedRecords fills
// the records from it, decrypting the listed fields as it reads them.
//
// A GET endpoint adds HttpMethod::Get; an entry named differently from its
// action (two "add.do" in one area) gives the name as the fifth field.
enum class HttpMethod { Post, Get };

struct ApiEndpoint {
  const char* area;    // the settings group of the server area
  const char* module;  // "wlp/moprize_618"; "wlp/basic/" gives the basic module's "//"
  const char* action;  // "queryAdvList.do"
  HttpMethod method = HttpMethod::Post;
  const char* settingsName = nullptr;  // the entry in the area's group; the action by default

  // The server's base address + "/" + module + "/" + action.
  QString url() const;
  QString path() const;  // module + "/" + action
  QString name() const;
  // This endpoint's keys, read from the settings on every call.
  EndpointKeyPair keys() const;
};

// The application id sent with the requests of every area.
inline const QString kAppId = QStringLiteral("1");

// Completion of a model request method: what the request gives as the type
// the screen uses (a record, a list of records, a typed value), the message
// and how the request ended (ResultStatus). A failure gives an empty value of
// that type unless the method says more.
template <class T>
using TypedResultBlock =
    std::function<void(const T& data, const QString& msg, ResultStatus status)>;
// The server's dictionary handed on as it came (or as the method shaped it).
using ReplyResultBlock = TypedResultBlock<QVariantMap>;
// A request that hands nothing over: the message and how it ended.
using MsgResultBlock = std::function<void(const QString& msg, ResultStatus status)>;
// Data whose kind the server does not fix (the value of a reply's "data").
using ModelResultBlock = TypedResultBlock<QVariant>;

// The four request kinds.
namespace ApiRequest {

// Encoded (and hand-built, whose form is the same): encrypted values and
// token, plain values merged in, sent with the endpoint's verb; the block gets
// the HTTP layer's result. An unencryptable value fails without a request.
// So does an endpoint that encrypts but has no usable keys in the settings
// file: a warning names it and the block gets the network failure text.
void send(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
          const QVariantMap& plain, const std::optional<QString>& sign, APIResultBlock result);

// The same request, the reply handed over as the parsed object (for replies
// read straight into records).
void sendJson(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
              const QVariantMap& plain, const std::optional<QString>& sign, JsonResultBlock result);

// Encode-and-post: the block gets the reply only when "status" is "0".
void sendForData(const ApiEndpoint& endpoint, const std::optional<QVariantMap>& encrypted,
                 const QVariantMap& plain, const std::optional<QString>& sign, APIDataBlock result);

// Plain (the Alipay module): the values as they are, no token.
void sendPlain(const ApiEndpoint& endpoint, const QVariantMap& params, APIResultBlock result);

}  // namespace ApiRequest

// The reply checks of the server areas.
enum class ReplyCheck {
  StatusZero,     // "status" is the text "0"
  IntegerStatus,  // "status" reads as the integer 0
  CodeSuccess,    // "code" is "SUCCESS"
  NotTwo,         // "status" is anything but "2"
  TransportOnly,  // any dictionary
};

namespace ApiReply {

bool passes(ReplyCheck check, const QVariantMap& reply);
bool passes(ReplyCheck check, const QJsonObject& reply);

// Wraps a block so that it gets the reply only when the transport succeeded
// and the reply passes `check`; otherwise (nothing, msg, NO). An empty block
// stays uncalled.
APIResultBlock passingOnly(ReplyCheck check, APIResultBlock result);

// "data" sent as one Base64 DES text of UTF-8 JSON: the parsed value, or
// nothing when it does not decrypt or parse.
std::optional<QVariant> decryptWholeData(const QVariant& data, const QString& desKey);

// One field's value as CommonAPI::desDecryptDataSource leaves it: a text that
// decrypts under the key gives its plain text, anything else stays as it was.
QVariant decryptValue(const QVariant& value, const QString& desKey);

// decryptValue() for a value of a parsed reply, the key given as its UTF-8
// bytes: the value as a QVariant (as QJsonValue::toVariant() gives it), a text
// that decrypts as its plain text.
QVariant decryptJsonValue(const QJsonValue& value, QByteArrayView desKey);

// The listed fields of one item decrypted (see CommonAPI::desDecryptDataSource);
// a list gives a list with each dictionary item decrypted, in order; anything
// else comes back as it was.
QVariant decryptFields(const QVariant& data, const QStringList& fields, const QString& desKey);

// "imgtype": "2" below the threshold height in points (568; 500 for the boot
// ad), else "3".
QString imgType(double screenHeight, double threshold = 568);

}  // namespace ApiReply
