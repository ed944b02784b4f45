#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "api/ShakeAdvModel.h"
#include "home/DiscView.h"
#include "home/ShakeResultView.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class ViewController;

// The dimmed overlay that stages one shake's outcome on the front window. One
// shared instance (defaultShakeAward). For a wheel result it drops the coin,
// grows the disc, spins the pointer to the won sector and then shows the
// result panel; after a slot machine or nine-grid (ShakeHost) it shows the
// panel at once. It turns the panel's events into the next step of the flow:
// "shakeAgainAward", the host's result block for the next ad,
// kFLNotificationForRootViewShow, or a share.
//
// Wheel timeline from rotateAnimeStopTo(): 0 s coin falls (1 s); 0.4 s disc
// grows (1 s); 0.9 s shake sound and 5.5 s spin; spin end + 1.0 s the disc
// fades away (0.5 s) while the panel pops in. Steps run on the main queue and
// do nothing once the overlay is gone or a newer run started.
class ShakeAwardView : public View {
  Q_OBJECT
 public:
  static constexpr double kDropToScale = 0.4;
  static constexpr double kScaleToSpin = 0.5;
  static constexpr double kSpinToRemove = 1.0;
  static constexpr double kErrorToResult = 0.4;

  // The shared overlay, made (dimmed, visible, on the front window) when
  // there is none.
  static ShakeAwardView* defaultShakeAward();
  // The shared overlay if there is one, without making it.
  static ShakeAwardView* existingShakeAward();
  // Removes the shared overlay; the next defaultShakeAward() makes a new one.
  static void destory();

  ShakeAwardView();
  ~ShakeAwardView() override;

  std::shared_ptr<const ShakeAdvModel> currentModel() const { return m_model; }
  void setCurrentModel(const ShakeAdvModel& model);
  QString currentAdvid() const { return m_advid; }
  int toIndex() const { return m_toIndex; }
  void setResultBlock(std::function<void(const QString&)> block) {
    m_resultBlock = std::move(block);
  }
  bool hasResultBlock() const { return bool(m_resultBlock); }
  void setShareViewParentViewController(ViewController* screen);
  ViewController* shareViewParentViewController() const;

  // The hosts' entry once currentModel is set: tag 1 plays the wheel, tags 2
  // and 3 show the result at once, any other tag only prepares.
  void judgeResultViewWithTag(int tag, const QString& advid);
  void startShakeAnimation();
  // The short run of a shake that did not play: the coin drops and 0.4 s
  // later the panel shows the record's failure.
  void startShakeAnimationWithError();
  void rotateAnimeStopTo(int index);
  void showResult();
  // As if the panel's button with this key was pressed.
  void handleShakreResultEvent(const QString& event);
  // Shares the current ad to one platform with `picture`; an empty key only
  // turns shaking on.
  void shareInfo(const QString& platformKey, const Image& picture);

  // The disc of the current run, made and added on first read.
  DiscView* disicView();
  DiscView* existingDisc() const { return m_disc; }
  ShakeResultView* existingResultView() const { return m_resultView; }

 private:
  ShakeResultView* resultView();
  void removeResultView();
  // The screen as it is now while a parent screen is set; none otherwise.
  Image sharePicture() const;
  void dropEnd(int run);
  void starRotate(int run);
  void rotateEnd(int run);
  // Runs `step` after `seconds` unless the overlay is gone or a newer run began.
  void after(double seconds, void (ShakeAwardView::*step)(int));

  std::shared_ptr<ShakeAdvModel> m_model;
  QString m_advid;
  int m_toIndex = 0;
  int m_run = 0;
  std::function<void(const QString&)> m_resultBlock;
  QPointer<ViewController> m_shareParent;
  QPointer<DiscView> m_disc;
  QPointer<ShakeResultView> m_resultView;
};
