#pragma once

#include <QObject>

#include "api/BootAdvertisingAPI.h"
#include "platform/ui/View.h"

class Button;
class ImageView;

// The full-screen boot ad over the window. While it is up shaking does
// nothing (FLClient bootAdvClosed NO). Closing posts
// kFLNotificationForRootADClosed at once and, after its one-second zoom and
// fade, kFLNotificationForRootViewShow; it then deletes itself.
class BootAdvertising : public View {
  Q_OBJECT
 public:
  static constexpr double kTimeOutGuard = 4.0;
  static constexpr double kCloseDuration = 1.0;

  BootAdvertising();
  ~BootAdvertising() override;

  // Applies the ad and arms the 4 s guard.
  void setADData(const BootAdvertisingModel& ad);
  void updateData();
  void timeOutCounter();
  void intoShakeButtonPressed();
  void outLinkButtonPressed();
  void removeSelf();

  const BootAdvertisingModel& advertisingModel() const { return m_advertisingModel; }
  ImageView* adImage() const { return m_adImage; }
  Button* intoShakeButton() const { return m_intoShakeButton; }
  Button* outLinkButton() const { return m_outLinkButton; }
  bool netWorkTimeOut() const { return m_netWorkTimeOut; }
  bool isRemoveSelf() const { return m_isRemoveSelf; }

 private:
  BootAdvertisingModel m_advertisingModel;
  ImageView* m_adImage;
  Button* m_intoShakeButton;
  Button* m_outLinkButton;
  bool m_netWorkTimeOut = true;
  bool m_isRemoveSelf = false;
};

// Fetches the next boot ad at launch and shows the stored one when its image
// is already cached; the app keeps it for its whole life.
class BootAdOptions : public QObject {
  Q_OBJECT
 public:
  // Starts fetching the next ad.
  BootAdOptions();
  void updaBootAD();
  // Puts the stored ad on the front window, or reports at once that there is none.
  // Returns the ad view when one is shown.
  BootAdvertising* show();
};
