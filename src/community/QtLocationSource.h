#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "community/FLLocaltionManager.h"
#include "platform/MainQueue.h"
#include "platform/PositionModule.h"

// The location source of the desktop: Qt Positioning's default position
// source (GeoClue on Linux), reached through the position module
// (PositionModule), which is loaded when the first source is made.
//
// Location services read as off when the module cannot be loaded, when Qt has
// no position plugin, when the source offers no positioning method (GeoClue's
// plugin without a running GeoClue service), or after the source refused
// access. A position request that fails or gets no fix within the update
// timeout tells the manager that no location is available, which answers like
// services off.
//
// Qt 6.4 has no reverse geocoding (that lives in Qt Location, which this Qt
// does not ship), so a found position is reported with the geocoder's error
// domain kGeocodeErrorDomain and no placemark.
//
// Main thread only; timed on the main queue's clock.
class QtLocationSource : public QObject, public LocationSource {
  Q_OBJECT
 public:
  // Makes the position source; nullptr when there is none.
  using PositionSourceFactory = std::function<std::unique_ptr<PositionSource>()>;

  static constexpr double kDefaultUpdateTimeoutSeconds = 15;
  static const QString kGeocodeErrorDomain;  // "kCLErrorDomain"

  // Without a factory: the position module's default source.
  explicit QtLocationSource(FLLocaltionManager& manager, PositionSourceFactory factory = {},
                            double updateTimeoutSeconds = kDefaultUpdateTimeoutSeconds);
  ~QtLocationSource() override;

  bool locationServicesEnabled() const override;
  // The desktop asks for no permission.
  void requestAuthorization() override {}
  // One position request; a request under way is not started again.
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override;
  // Kept only: the source answers single requests, each one a fresh fix.
  void setDistanceFilter(int metres) override { m_distanceFilter = metres; }
  // Answers on the main queue's next turn (never inside the caller).
  void reverseGeocode(const GeoLocation& location, GeocodeDone done) override;

  bool isUpdating() const { return m_updating; }

 private:
  void onPosition(const std::optional<PositionFix>& fix);
  void onError(PositionSource::Error error);
  void giveUp(const char* why);

  FLLocaltionManager& m_manager;
  std::unique_ptr<PositionSource> m_source;
  double m_timeoutSeconds;
  bool m_refused = false;
  bool m_updating = false;
  MainQueue::TaskId m_deadline = 0;
  int m_distanceFilter = 0;
};
