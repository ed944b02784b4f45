/*
 * Fetches the launch ad from queryWelcome.do and hands it to the caller as a BootAdvertisingModel,
 * or as an empty record with Failed.
 */
#include "api/BootAdvertisingAPI.h"

#include "api/ApiLog.h"
#include "core/net/ApiEndpoint.h"

namespace {

const ApiEndpoint kQueryWelcome{"core", "wlp/moother_618", "queryWelcome.do"};

}  // namespace

void BootAdvertisingAPI::bootWelcom(double screenHeight, ResultBlock result) {
  const QVariantMap plain{{"imgtype", ApiReply::imgType(screenHeight, 500)},
                          {"version", QString("")}};
  ApiRequest::send(
      kQueryWelcome, QVariantMap{{"appid", "1"}}, plain, QString(""),
      [result = std::move(result)](const std::optional<QVariantMap>& json, const QString& msg,
                                   bool ok) {
        // Each failure branch returns an empty record, so the block always gets a value.
        if (!ok || !json || !ApiReply::passes(ReplyCheck::StatusZero, *json))
          return result(BootAdvertisingModel(), msg, ResultStatus::Failed);
        // The whole data field is one encrypted value, decrypted with this endpoint's DES key; the
        // result must then be a JSON object.
        const auto data =
            ApiReply::decryptWholeData(json->value("data"), kQueryWelcome.keys().desKey);
        if (!data || data->typeId() != QMetaType::QVariantMap) {
          qCInfo(lcApi) << "boot ad: the reply's data could not be read";
          return result(BootAdvertisingModel(), msg, ResultStatus::Failed);
        }
        result(BootAdvertisingModel::initWithDataDic(data->toMap()), msg, ResultStatus::Ok);
      });
}
