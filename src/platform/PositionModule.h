#pragma once

#include <functional>
#include <memory>
#include <optional>

// The device's position comes from Qt Positioning, whose plugins bring D-Bus
// (GeoClue) with them: linked into the app they would be loaded at every
// start. They are used by a module of their own (fl_position, see AppModule),
// loaded the first time the app asks where it is.

// A place on the globe in degrees.
struct PositionFix {
  double latitude = 0;
  double longitude = 0;
};

// One position source, asked for single positions.
class PositionSource {
 public:
  enum class Error {
    Access,   // the user or the system refused access
    Closed,   // the source went away
    Timeout,  // no position within the request's timeout
    Unknown,
  };

  virtual ~PositionSource() = default;
  // Whether the source offers any way of finding the position (GeoClue's
  // plugin without a running GeoClue service offers none).
  virtual bool hasPositioningMethod() const = 0;
  // Asks for one position within `timeoutMs`, answered through
  // positionUpdated or errorOccurred.
  virtual void requestUpdate(int timeoutMs) = 0;
  virtual void stopUpdates() = 0;

  // A position; nothing when the source reported one without valid
  // coordinates.
  std::function<void(const std::optional<PositionFix>& fix)> positionUpdated;
  std::function<void(Error error)> errorOccurred;
};

class PositionModule {
 public:
  virtual ~PositionModule() = default;
  // The system's default source (all positioning methods); nullptr when Qt
  // has none.
  virtual std::unique_ptr<PositionSource> createDefaultSource() = 0;

  // The module, loaded on the first call (the application must exist);
  // nullptr when it cannot be loaded (logged).
  static PositionModule* shared();
};
