#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include "community/CityTable.h"

// A place found by reverse geocoding.
struct Placemark {
  QString administrativeArea;  // province: "广东省"
  QString locality;            // city: "深圳市"
  QString subLocality;         // district: "南山区"
};

struct GeoLocation {
  double latitude = 0;
  double longitude = 0;
};

// The system's positioning: whether location services are on, updates of the
// device's position, and reverse geocoding. The app's source is
// QtLocationSource (Qt Positioning); tests install their own with
// FLLocaltionManager::setSourceFactory().
class LocationSource {
 public:
  virtual ~LocationSource() = default;
  virtual bool locationServicesEnabled() const = 0;
  virtual void requestAuthorization() = 0;
  virtual void startUpdatingLocation() = 0;
  virtual void stopUpdatingLocation() = 0;
  virtual void setDistanceFilter(int metres) = 0;
  // Calls `done` once with the placemarks found, or with an error domain text.
  using GeocodeDone = std::function<void(const QList<Placemark>& places, const QString& error)>;
  virtual void reverseGeocode(const GeoLocation& location, GeocodeDone done) = 0;
};

// The app's location service: the current place through one pending
// completion, and the city table ("citys.json") that maps a located province
// and district to the server's area id.
//
// Main thread only.
class FLLocaltionManager {
 public:
  // (placemark or nothing, message or a null text)
  using LocationBlock =
      std::function<void(const std::optional<Placemark>& place, const QString& msg)>;

  static FLLocaltionManager& shareManager();
  // Drops the shared instance (tests).
  static void resetShareManager();

  // The message given when location services are off.
  static const QString kServicesOffText;

  // Replaces any earlier pending completion (which is then never called).
  void getCurrentLocation(LocationBlock block);

  // The area id of the district `subCityName`, searched beneath the province
  // `cityName` when the table has it as a top-level key, else in the whole
  // table; nothing when no entry has that name.
  std::optional<QString> getAutoCityID(const QString& cityName, const QString& subCityName) const;

  int distanceFilter() const { return m_distanceFilter; }
  void setDistanceFilter(int metres);

  const CityTable& localAreas() const { return m_localAreas; }

  // Callbacks of the positioning source.
  void didUpdateLocations(const QList<GeoLocation>& locations);
  void didFailWithError(const QString& error);
  void didChangeAuthorizationStatus(bool notDetermined);
  // The source found no location (no service, access refused, failure or no
  // fix in time): answered as when services are off, a pending completion
  // gets kServicesOffText and is dropped.
  void locationUnavailable();

  // The source the shared instance is made with; by default QtLocationSource.
  // Install before the first shareManager() call.
  using SourceFactory = std::function<std::unique_ptr<LocationSource>(FLLocaltionManager&)>;
  static void setSourceFactory(SourceFactory factory);
  // Where the city table is read from (default ":/data/citys.json").
  static void setTablePath(const QString& path);
  static QString tablePath();

 private:
  FLLocaltionManager();
  void loadTable();
  void answerServicesOff();

  std::unique_ptr<LocationSource> m_source;
  std::shared_ptr<LocationBlock> m_curLocationBlock;
  int m_distanceFilter = 100;
  CityTable m_localAreas;
};
