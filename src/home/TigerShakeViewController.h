#pragma once

#include <QList>

#include "api/ShakeAdvModel.h"
#include "home/ShakeGame.h"
#include "home/TigerReelView.h"
#include "platform/ui/ViewController.h"

class ImageView;

// The slot machine: three reels that spin for 5 s onto the picture of the
// won award's kind ("thank", "shake_coin", "prize", "lottery" for 0 to 3),
// shown as a pop-up by the shake host (ShakeGame), which listens for
// "tigerEnd". The
// machine's lights flash while the reels start. A shake while it is shown
// spins again; once the reels have stopped the game is over: a later shake
// spins nothing and "tigerEnd" is posted once per game.
class TigerShakeViewController : public ViewController,
                                 public ShakeGame,
                                 public TigerReelViewDataSource,
                                 public TigerReelViewDelegate {
  Q_OBJECT
 public:
  static const QStringList kIconNames;  // by icon position
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 240;
  static constexpr double kReelCentreY = 120;
  static constexpr double kFlashSeconds = 0.5;
  static constexpr double kBaseSeconds = 1.5;

  TigerShakeViewController();
  ~TigerShakeViewController() override;

  void setTigerModel(const ShakeAdvModelItem& award) { m_tigerModel = award; }
  void setAward(const ShakeAdvModelItem& award) override { setTigerModel(award); }
  const ShakeAdvModelItem& tigerModel() const { return m_tigerModel; }
  // The result position all three reels get for an award kind; -1 outside 0..3.
  static int resultPositionForKind(int kind);

  void start();
  // A shake that reaches the game while it is shown.
  void motionEnded();

  TigerReelView* slotMachine() const { return m_slotMachine; }
  ImageView* backImgView() const { return m_backImgView; }
  QList<ImageView*> slotImageViews() const { return m_slotImageViews; }
  bool hasEnded() const { return m_ended; }

  int numberOfSlotsInSlotMachine(TigerReelView*) override { return 4; }
  QList<Image> iconsForSlotsInSlotMachine(TigerReelView*) override { return m_slotIcons; }
  double slotWidthInSlotMachine(TigerReelView*) override { return 42; }
  double slotSpacingInSlotMachine(TigerReelView*) override { return 16; }
  void slotMachineWillStartSliding(TigerReelView*) override;
  void slotMachineDidEndSliding(TigerReelView*) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void reelsStopped();

  ShakeAdvModelItem m_tigerModel;
  QList<Image> m_slotIcons;
  TigerReelView* m_slotMachine = nullptr;
  ImageView* m_backImgView = nullptr;
  QList<ImageView*> m_slotImageViews;
  bool m_ended = false;
};
