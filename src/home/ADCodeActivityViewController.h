#pragma once

#include <QString>
#include <optional>

#include "api/HomeADListItem.h"
#include "core/ui/BaseViewController.h"
#include "home/HomeADBottomWaveView.h"

class HomeADListItemView;
class ShakeHost;
class View;

// The shake room of one ad reached by a shake code ("摇奖码房间"): the ad's
// card and the bottom wave as on the home screen. While it shows, a shake of
// the phone (or "shakeAgainAward") shakes this ad through the shared shake
// host; a request for the next ad says "请重新输入摇奖码!" and goes back to
// the code entry; the wave or a swipe up on the card opens the ad's detail.
class ADCodeActivityViewController : public BaseViewController,
                                     public HomeADBottomWaveViewDelegate {
  Q_OBJECT
 public:
  static const QString kStoryboard;   // "HomeAD"
  static const QString kIdentifier;   // "ADCodeActivity"
  static const QString kReenterText;  // "请重新输入摇奖码!"

  ADCodeActivityViewController();
  ~ADCodeActivityViewController() override;

  Q_INVOKABLE void setAdvid(const QString& advid) { m_advid = advid; }
  QString advid() const { return m_advid; }

  // A shake (the shake notification or "shakeAgainAward").
  void shakeEvent();
  // The overlay's next-ad event.
  void switchToNextAdv();
  // HomeADBottomWaveViewDelegate: opens the ad's detail (index ignored).
  void mushroomFlyed(int index) override;

  const std::optional<HomeADListItem>& adModel() const { return m_adModel; }
  HomeADListItemView* adListItemView() const { return m_card; }
  HomeADBottomWaveView* adBottomWave() const { return m_wave; }
  ShakeHost* shakeHost() const { return m_host; }
  bool isLoading() const { return m_loading; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  QString m_advid;
  std::optional<HomeADListItem> m_adModel;
  View* m_adItemBackgroundView = nullptr;
  View* m_waveBackground = nullptr;
  HomeADListItemView* m_card = nullptr;
  HomeADBottomWaveView* m_wave = nullptr;
  ShakeHost* m_host;
  bool m_loading = false;
};
