/*
 * Adapts a Qt position source to the LocationSource interface used by FLLocaltionManager. The
 * constructor takes a source from the factory or from the position module, and routes its position
 * and error callbacks into onPosition and onError. startUpdatingLocation sets m_updating, arms a
 * deadline on the main queue and issues one timed request. A fix is passed to the manager. An
 * invalid fix, a source error or the deadline all end in giveUp, which stops updating and tells
 * the manager that no location is available. m_updating gates every callback, so reports that
 * arrive after a stop are ignored.
 */
#include "community/QtLocationSource.h"

#include "community/CommunityLog.h"

namespace {

// Used only for the log line; Unknown falls through to "unknown".
const char* errorName(PositionSource::Error error) {
  switch (error) {
    case PositionSource::Error::Access:
      return "access refused";
    case PositionSource::Error::Closed:
      return "closed";
    case PositionSource::Error::Timeout:
      return "timeout";
    case PositionSource::Error::Unknown:
      break;
  }
  return "unknown";
}

std::unique_ptr<PositionSource> defaultSource() {
  PositionModule* module = PositionModule::shared();
  // No module means null, which the constructor treats as location services being off.
  return module ? module->createDefaultSource() : nullptr;
}

}  // namespace

const QString QtLocationSource::kGeocodeErrorDomain = QStringLiteral("kCLErrorDomain");

QtLocationSource::QtLocationSource(FLLocaltionManager& manager, PositionSourceFactory factory,
                                   double updateTimeoutSeconds)
    : m_manager(manager), m_timeoutSeconds(updateTimeoutSeconds) {
  m_source = factory ? factory() : defaultSource();
  // Without a source the callbacks are never wired, and every method that needs the source returns
  // early.
  if (!m_source) {
    qCInfo(lcCommunity) << "no position source: location services read as off";
    return;
  }
  m_source->positionUpdated = [this](const std::optional<PositionFix>& fix) { onPosition(fix); };
  m_source->errorOccurred = [this](PositionSource::Error error) { onError(error); };
}

QtLocationSource::~QtLocationSource() {
  // Cancels a pending deadline; the deadline's task would otherwise find its QPointer empty.
  if (m_deadline) MainQueue::main().cancel(m_deadline);
}

bool QtLocationSource::locationServicesEnabled() const {
  // Once access has been refused this stays false, whatever the source reports.
  return m_source && !m_refused && m_source->hasPositioningMethod();
}

void QtLocationSource::startUpdatingLocation() {
  // A request already under way is left alone, so a second call does not arm a second deadline.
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
  // Qt takes milliseconds here: the default 15 seconds becomes 15000.
  m_source->requestUpdate(int(m_timeoutSeconds * 1000));
}

void QtLocationSource::stopUpdatingLocation() {
  m_updating = false;
  if (m_deadline) MainQueue::main().cancel(m_deadline);
  // Zeroing the id keeps the destructor and a later stop from cancelling it again.
  m_deadline = 0;
  if (m_source) m_source->stopUpdates();
}

void QtLocationSource::reverseGeocode(const GeoLocation&, GeocodeDone done) {
  // The answer is posted rather than called, so done runs after the caller returns. It always
  // reports an empty result with kGeocodeErrorDomain.
  MainQueue::main().post([done = std::move(done)] {
    if (done) done({}, kGeocodeErrorDomain);
  });
}

void QtLocationSource::onPosition(const std::optional<PositionFix>& fix) {
  // Reports that arrive after a stop or a give-up are dropped.
  if (!m_updating) return;
  if (!fix) {
    giveUp("invalid position");
    return;
  }
  m_manager.didUpdateLocations({GeoLocation{fix->latitude, fix->longitude}});
}

void QtLocationSource::onError(PositionSource::Error error) {
  // Timeout and Unknown leave services enabled, so a later request may still succeed.
  if (error == PositionSource::Error::Access || error == PositionSource::Error::Closed)
    m_refused = true;  // off from now on
  qCInfo(lcCommunity) << "position source error:" << errorName(error);
  if (m_updating) giveUp("the position source failed");
}

void QtLocationSource::giveUp(const char* why) {
  // The guard means the manager is told only once when an error and the deadline both arrive.
  if (!m_updating) return;
  qCInfo(lcCommunity) << "no location:" << why;
  stopUpdatingLocation();
  m_manager.locationUnavailable();
}
