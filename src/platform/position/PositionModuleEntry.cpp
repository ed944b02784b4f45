// The module's entry: the app loads this library the first time it asks for
// its position and reaches Qt Positioning through PositionModule.
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

#include "platform/PositionModule.h"

namespace {

// A Qt position source behind our interface.
class QtPositionSource : public PositionSource {
 public:
  // Takes ownership of the Qt source and asks for every positioning method. The source is the
  // context of both connections, so they end when it is destroyed along with this object.
  explicit QtPositionSource(QGeoPositionInfoSource* source) : m_source(source) {
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    QObject::connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, m_source.get(),
                     [this](const QGeoPositionInfo& info) {
                       // An update that arrives while no callback is set is dropped.
                       if (!positionUpdated) return;
                       // An update whose info or coordinate is invalid is passed on as no fix
                       // (nullopt) rather than as coordinates.
                       if (!info.isValid() || !info.coordinate().isValid())
                         positionUpdated(std::nullopt);
                       else
                         positionUpdated(PositionFix{info.coordinate().latitude(),
                                                     info.coordinate().longitude()});
                     });
    QObject::connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, m_source.get(),
                     [this](QGeoPositionInfoSource::Error error) {
                       // NoError is never forwarded, and errors are dropped while no callback is
                       // set.
                       if (error == QGeoPositionInfoSource::NoError || !errorOccurred) return;
                       errorOccurred(kindOf(error));
                     });
  }

  // False only when the platform source supports no positioning method at all.
  bool hasPositioningMethod() const override {
    return m_source->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
  }
  void requestUpdate(int timeoutMs) override { m_source->requestUpdate(timeoutMs); }
  void stopUpdates() override { m_source->stopUpdates(); }

 private:
  // Maps Qt's errors onto the interface's kinds. Any error not listed becomes Unknown.
  static Error kindOf(QGeoPositionInfoSource::Error error) {
    switch (error) {
      case QGeoPositionInfoSource::AccessError:
        return Error::Access;
      case QGeoPositionInfoSource::ClosedError:
        return Error::Closed;
      case QGeoPositionInfoSource::UpdateTimeoutError:
        return Error::Timeout;
      default:
        return Error::Unknown;
    }
  }

  std::unique_ptr<QGeoPositionInfoSource> m_source;
};

class QtPositionModule : public PositionModule {
 public:
  std::unique_ptr<PositionSource> createDefaultSource() override {
    // Created without a parent, so the unique_ptr in QtPositionSource is its only owner. A
    // platform without a default source yields nullptr, which is passed on.
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    if (!source) return nullptr;
    return std::make_unique<QtPositionSource>(source);
  }
};

}  // namespace

// Looked up by name once the library is loaded. It returns the one function-local module, created
// on the first call, as a PositionModule pointer, so the caller must cast the void* back to
// PositionModule*.
extern "C" Q_DECL_EXPORT void* fl_position_module() {
  static QtPositionModule module;
  return static_cast<PositionModule*>(&module);
}
