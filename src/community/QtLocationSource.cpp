#include "community/QtLocationSource.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

#include "community/CommunityLog.h"

const QString QtLocationSource::kGeocodeErrorDomain = QStringLiteral("kCLErrorDomain");

QtLocationSource::QtLocationSource(FLLocaltionManager& manager, PositionSourceFactory factory,
                                   double updateTimeoutSeconds)
    : m_manager(manager), m_timeoutSeconds(updateTimeoutSeconds) {
  m_source = factory ? factory(this) : QGeoPositionInfoSource::createDefaultSource(this);
  if (!m_source) {
    qCInfo(lcCommunity) << "no position source: location services read as off";
    return;
  }
  m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
  connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &QtLocationSource::onPosition);
  connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
          [this](QGeoPositionInfoSource::Error error) { onError(int(error)); });
}

QtLocationSource::~QtLocationSource() {
  if (m_deadline) MainQueue::main().cancel(m_deadline);
}

bool QtLocationSource::locationServicesEnabled() const {
  return m_source && !m_refused &&
         m_source->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
}

void QtLocationSource::startUpdatingLocation() {
  if (m_updating || !m_source) return;
  m_updating = true;
  // Qt's own timeout runs on the wall clock; the deadline on the main queue
  // makes sure the request ends even when the source never reports back.
  QPointer<QtLocationSource> self(this);
  m_deadline = MainQueue::main().postAfter(m_timeoutSeconds, [self] {
    if (!self) return;
    self->m_deadline = 0;
    self->giveUp("no fix in time");
  });
  m_source->requestUpdate(int(m_timeoutSeconds * 1000));
}

void QtLocationSource::stopUpdatingLocation() {
  m_updating = false;
  if (m_deadline) MainQueue::main().cancel(m_deadline);
  m_deadline = 0;
  if (m_source) m_source->stopUpdates();
}

void QtLocationSource::reverseGeocode(const GeoLocation&, GeocodeDone done) {
  MainQueue::main().post([done = std::move(done)] {
    if (done) done({}, kGeocodeErrorDomain);
  });
}

void QtLocationSource::onPosition(const QGeoPositionInfo& info) {
  if (!m_updating) return;
  if (!info.isValid() || !info.coordinate().isValid()) {
    giveUp("invalid position");
    return;
  }
  m_manager.didUpdateLocations(
      {GeoLocation{info.coordinate().latitude(), info.coordinate().longitude()}});
}

void QtLocationSource::onError(int error) {
  const auto kind = QGeoPositionInfoSource::Error(error);
  if (kind == QGeoPositionInfoSource::NoError) return;
  if (kind == QGeoPositionInfoSource::AccessError || kind == QGeoPositionInfoSource::ClosedError)
    m_refused = true;  // off from now on
  qCInfo(lcCommunity) << "position source error" << kind;
  if (m_updating) giveUp("the position source failed");
}

void QtLocationSource::giveUp(const char* why) {
  if (!m_updating) return;
  qCInfo(lcCommunity) << "no location:" << why;
  stopUpdatingLocation();
  m_manager.locationUnavailable();
}
