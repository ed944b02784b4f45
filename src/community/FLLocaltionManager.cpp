/*
 * Provides a lazily made shared location manager. It builds its positioning source from an
 * installable factory, loads the city table once in its constructor and holds at most one pending
 * completion. getCurrentLocation stores the completion and starts updates. The source's callbacks
 * then reverse-geocode the newest fix and answer through that completion, or answer with the
 * services-off text when no location can be had.
 */
#include "community/FLLocaltionManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "community/CommunityLog.h"
#include "community/QtLocationSource.h"

namespace {

std::unique_ptr<FLLocaltionManager>& instance() {
  static std::unique_ptr<FLLocaltionManager> manager;
  return manager;
}

FLLocaltionManager::SourceFactory& sourceFactory() {
  static FLLocaltionManager::SourceFactory factory;
  return factory;
}

QString& tablePathRef() {
  static QString path = QStringLiteral(":/data/citys.json");
  return path;
}

}  // namespace

const QString FLLocaltionManager::kServicesOffText =
    QStringLiteral("定位失败\n请在 偏好设置->隐私->定位服务 中打开定位设置");

FLLocaltionManager& FLLocaltionManager::shareManager() {
  // The constructor is private, hence new rather than make_unique. The factory and table path are
  // read only at construction, so changed ones take effect only after resetShareManager.
  if (!instance()) instance().reset(new FLLocaltionManager);
  return *instance();
}

void FLLocaltionManager::resetShareManager() {
  instance().reset();
}

void FLLocaltionManager::setSourceFactory(SourceFactory factory) {
  sourceFactory() = std::move(factory);
}

void FLLocaltionManager::setTablePath(const QString& path) {
  tablePathRef() = path;
}

QString FLLocaltionManager::tablePath() {
  return tablePathRef();
}

FLLocaltionManager::FLLocaltionManager() {
  // A factory that is unset or returns null falls back to QtLocationSource.
  m_source = sourceFactory() ? sourceFactory()(*this) : nullptr;
  if (!m_source) m_source = std::make_unique<QtLocationSource>(*this);
  m_source->setDistanceFilter(m_distanceFilter);
  loadTable();
  m_source->requestAuthorization();
}

void FLLocaltionManager::loadTable() {
  QFile file(tablePath());
  // A missing table, or one that is not a JSON object, is only logged, and m_localAreas stays
  // default-constructed.
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcCommunity).noquote() << "city table missing:" << tablePath();
    return;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  if (!doc.isObject()) {
    qCWarning(lcCommunity).noquote() << "city table is not a JSON object:" << tablePath();
    return;
  }
  m_localAreas = CityTable(doc.object().toVariantMap());
}

void FLLocaltionManager::setDistanceFilter(int metres) {
  m_distanceFilter = metres;
  m_source->setDistanceFilter(metres);
}

void FLLocaltionManager::getCurrentLocation(LocationBlock block) {
  m_curLocationBlock = std::make_shared<LocationBlock>(std::move(block));
  // With services off, the completion is answered at once, inside this call, and dropped.
  if (!m_source->locationServicesEnabled()) {
    qCInfo(lcCommunity) << "location services are off";
    answerServicesOff();
    return;
  }
  m_source->startUpdatingLocation();
}

void FLLocaltionManager::locationUnavailable() {
  answerServicesOff();
}

void FLLocaltionManager::answerServicesOff() {
  // Moving the completion out clears the pending slot before it is called. Once it runs, a geocode
  // still in flight finds its weak pointer expired.
  const auto pending = std::move(m_curLocationBlock);
  if (pending && *pending) (*pending)(std::nullopt, kServicesOffText);
}

void FLLocaltionManager::didUpdateLocations(const QList<GeoLocation>& locations) {
  m_source->stopUpdatingLocation();
  if (!m_curLocationBlock || locations.isEmpty()) return;
  // The completion stays pending after the call; a later update calls it again.
  std::weak_ptr<LocationBlock> pending = m_curLocationBlock;
  m_source->reverseGeocode(locations.last(),
                           [pending](const QList<Placemark>& places, const QString& error) {
                             const auto block = pending.lock();
                             if (!block || !*block) return;
                             // An error answers with no place; an empty result with no error calls
                             // nothing.
                             if (!error.isEmpty())
                               (*block)(std::nullopt, error);
                             else if (!places.isEmpty())
                               (*block)(places.first(), QString());
                           });
}

void FLLocaltionManager::didFailWithError(const QString& error) {
  // Only logged: a pending completion is neither answered nor dropped here.
  qCInfo(lcCommunity).noquote() << "location failed:" << error;
}

void FLLocaltionManager::didChangeAuthorizationStatus(bool notDetermined) {
  if (notDetermined) m_source->requestAuthorization();
}

std::optional<QString> FLLocaltionManager::getAutoCityID(const QString& cityName,
                                                         const QString& subCityName) const {
  if (m_localAreas.contains(cityName)) {
    const CityArea province = m_localAreas.area(cityName);
    // A province that has sub-areas is searched there only, with no fall-back to the whole table.
    // A province with sub-areas but no such district therefore gives nothing.
    if (province.subs) return province.subs->findId(subCityName);
  }
  return m_localAreas.findId(subCityName);
}
