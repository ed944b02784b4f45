/*
 * Fetches the server's feature switches once and keeps them as flags. install() makes FLClient
 * create this model, and getInitData() sends the query unless a fetch is already out or a reply
 * has already been applied. The completion either decodes the reply's "data" into the flags or
 * restores the defaults. A switch turns on only when its field reads exactly "ON", and wlprule
 * turns off only on "OFF".
 */
#include "core/net/GameClientModel.h"

#include "core/net/ApiEndpoint.h"
#include "core/net/NetLog.h"

namespace {

const ApiEndpoint kQueryAllOpenOrOff{"core", "wlp/molive_618", "queryAllOpenOrOff.do"};

// One flag for the whole process: a second model does not fetch while the
// first one's request is out.
bool g_fetching = false;

}  // namespace

bool GameClientModel::isFetching() {
  return g_fetching;
}

void GameClientModel::install() {
  FLClient::setClientFunctionStateFactory([] { return std::make_shared<GameClientModel>(); });
}

void GameClientModel::resetToDefaults() {
  m_initState = false;
  m_phoneopen = m_caiopen = m_iospointswall = m_ddzforandoid = m_ddzforios = false;
  m_wlprule = true;
}

void GameClientModel::applyData(const QVariant& encryptedData) {
  // This is set before parsing, so an unreadable reply still counts as answered and is not asked
  // for again; a failed request clears it through resetToDefaults(), which allows a retry.
  m_initState = true;
  const auto parsed = ApiReply::decryptWholeData(encryptedData, kQueryAllOpenOrOff.keys().desKey);
  if (!parsed || parsed->typeId() != QMetaType::QVariantMap) {
    qCInfo(lcNet) << "feature switches: the reply's data could not be read";
    return;
  }
  qCInfo(lcNet) << "feature switches fetched";
  const GameClientModelItem item = GameClientModelItem::initWithDataDic(parsed->toMap());
  const QLatin1String on("ON");
  if (item.phoneopen() == on) m_phoneopen = true;
  if (item.caiopen() == on) m_caiopen = true;
  if (item.iospointswall() == on) m_iospointswall = true;
  if (item.ddzforandoid() == on) m_ddzforandoid = true;
  if (item.ddzforios() == on) m_ddzforios = true;
  if (item.wlprule() == QLatin1String("OFF")) m_wlprule = false;
}

void GameClientModel::getInitData() {
  if (g_fetching || m_initState) return;
  g_fetching = true;
  // The request holds the model (when shared) until it completes, as FLClient
  // may replace it meanwhile.
  auto* target = this;
  // keep holds the shared owner, if there is one, so target outlives the request; when no
  // shared_ptr owns the model, weak_from_this() gives nothing.
  ApiRequest::sendForData(kQueryAllOpenOrOff, QVariantMap{{"appid", "1"}}, QVariantMap(),
                          QString(""),
                          [target, keep = weak_from_this().lock()](
                              const std::optional<QVariantMap>& data, const QString&) {
                            g_fetching = false;
                            if (data)
                              target->applyData(data->value(QStringLiteral("data")));
                            else
                              target->resetToDefaults();
                          });
}
