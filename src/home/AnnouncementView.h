#pragma once

#include <QStringList>
#include <functional>

#include "core/ui/CountingViews.h"
#include "platform/ui/View.h"

// The home screen's announcement bar: a one-line scrolling label that plays a
// queue of texts, one full scroll each, in the order received, and runs
// `completeBlock` once the queue has run empty. A short text is repeated
// (each copy followed by three spaces) until it fills the label.
class AnnouncementView : public View, public FLMarqueeLabelDelegate {
  Q_OBJECT
 public:
  static constexpr double kRate = 50;  // points per second
  static constexpr double kFontSize = 13;

  explicit AnnouncementView(const QRectF& frame);

  // The text shown for `text` in a label `width` wide with `font`.
  static QString displayText(const QString& text, const QFont& font, double width);

  void addAnnouncement(const QString& text);
  void setCompleteBlock(std::function<void()> block) { m_complete = std::move(block); }
  void dismiss();
  void labelFinishedScroll(FLMarqueeLabel* label) override;

  FLMarqueeLabel* announcementLabel() const { return m_label; }
  const QStringList& announcementList() const { return m_list; }

 private:
  FLMarqueeLabel* m_label;
  QStringList m_list;
  std::function<void()> m_complete;
};
