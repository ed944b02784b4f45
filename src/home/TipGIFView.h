#pragma once

#include "platform/ui/View.h"

class ImageView;

// The base of the home screen's guide tips: a full-screen view, black at 0.6,
// with an animated picture. show() puts it on the front window, fades it in
// (0.3 s) and posts kFLNotificationForGIFViewShow; it goes with
// kFLNotificationForGIFViewDismiss. Each tip is made for one showing: the
// front window frees it once it is gone. One tip is up at a time: showing a
// tip takes away the one that was up.
class TipGIFView : public View {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 0.3;

  TipGIFView();
  // Removes a showing tip first (posting its dismissal), then shows it.
  virtual void show();
  // Fades out (0.3 s), then dismissnow().
  virtual void doDismissWithAnim();
  // Posts the dismissal, hides the tip and takes it off the window; a tip
  // already taken away (its fade ending later, say) stays as it is.
  void dismissnow();
  // The tip up now, if any.
  static TipGIFView* shownTip();

  ImageView* tipImageView() const { return m_tipImageView; }

 protected:
  ImageView* m_tipImageView;

 private:
  bool m_gone = false;
};
