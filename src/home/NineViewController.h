#pragma once

#include <QList>
#include <functional>

#include "api/ShakeAdvModel.h"
#include "home/ShakeGame.h"
#include "platform/MainQueue.h"
#include "platform/ui/ViewController.h"

class KoLotteryButton;
class KoLotteryCell;
class View;

// The nine-grid: a light runs round ten prize tiles (clockwise from the top
// left) around a centre button, faster and faster, then at 7 s slows cell by
// cell onto a tile whose picture is the won award's kind, and posts
// "nineEnd" 1.0 s after it stops. Shown as a pop-up by the shake host
// (ShakeGame).
class NineViewController : public ViewController, public ShakeGame {
  Q_OBJECT
 public:
  static constexpr int kCells = 10;
  static constexpr double kBoardWidth = 300;
  static constexpr double kBoardHeight = 260;
  static constexpr double kRunSeconds = 7.0;
  static constexpr double kMusicSeconds = 1.5;
  static constexpr double kEndDelay = 1.0;
  // The tiles' pictures and origins, by ring index.
  static const QStringList kPictures;
  static QPointF cellOrigin(int ring);

  NineViewController();
  ~NineViewController() override;

  void setNineModel(const ShakeAdvModelItem& award) { m_nineModel = award; }
  void setAward(const ShakeAdvModelItem& award) override { setNineModel(award); }
  const ShakeAdvModelItem& nineModel() const { return m_nineModel; }
  // Where the random bit for coins and prizes comes from (default: the
  // system's generator); set before the view loads.
  void setRandomSource(std::function<quint32()> source) { m_random = std::move(source); }

  // The stop value for an award kind (1-based position, 0 the tenth cell);
  // `bit` picks between the two cells of coins and prizes; other kinds give 0.
  static int stopValueForKind(int kind, int bit);
  // The cells still to go from lit ring index `lit` to the stop value's cell.
  static int stepsToStop(int lit, int stopValue);
  int accelerateWithResultValue(int stopValue) const;

  int awardPostion() const { return m_awardPostion; }
  QList<KoLotteryCell*> cells() const { return m_array; }
  KoLotteryCell* currentView() const { return m_currentView; }
  int currentIndex() const;
  KoLotteryButton* startButton() const { return m_startButton; }
  View* lotteryView() const { return m_lotteryView; }
  bool hasEnded() const { return m_ended; }

  // Slows the light from the lit cell onto the stop value's cell.
  void endLotteryWithResultValue(int stopValue);

  KoLotteryCell* previewByCurrentView(KoLotteryCell* cell) const;
  KoLotteryCell* nextViewByCurrentView(KoLotteryCell* cell) const;
  void moveCurrentView(KoLotteryCell* cell);

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void initLottery();
  void prepareLotteryAction();
  void startLotterry(KoLotteryCell* cell);
  void netAction();
  void moveToStopWithAccelerate(int steps);
  void decelerateStep(int left, int wait);
  void nineAnimationEnd();
  void playMusic();
  void cancelPending();

  ShakeAdvModelItem m_nineModel;
  std::function<quint32()> m_random;
  int m_awardPostion = 0;
  View* m_lotteryView = nullptr;
  KoLotteryButton* m_startButton = nullptr;
  QList<KoLotteryCell*> m_array;
  KoLotteryCell* m_currentView = nullptr;
  // The wait before the light's next step, in tenths of a second.
  int m_intervalTenths = 7;
  MainQueue::TaskId m_timer = 0;
  QList<MainQueue::TaskId> m_tasks;
  bool m_ended = false;
};
