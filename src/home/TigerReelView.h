#pragma once

#include <QList>
#include <QPointer>
#include <QVector>
#include <functional>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class ImageView;
class QParallelAnimationGroup;
class TigerReelView;

class TigerReelViewDataSource {
 public:
  virtual ~TigerReelViewDataSource() = default;
  virtual int numberOfSlotsInSlotMachine(TigerReelView* view) = 0;
  virtual QList<Image> iconsForSlotsInSlotMachine(TigerReelView* view) = 0;
  // Optional: a negative answer means "not answered".
  virtual double slotWidthInSlotMachine(TigerReelView*) { return -1; }
  virtual double slotSpacingInSlotMachine(TigerReelView*) { return -1; }
};

class TigerReelViewDelegate {
 public:
  virtual ~TigerReelViewDelegate() = default;
  virtual void slotMachineWillStartSliding(TigerReelView*) {}
  virtual void slotMachineDidEndSliding(TigerReelView*) {}
};

// Three reels of icons that slide down together onto wanted positions. Each
// reel is a strip of (6 + r) x c icons, 80 points apart, of which the 85-point
// window at the top of the content area shows one; a spin slides every strip
// by whole icons over 5.0 s (ease in, ease out) and then moves the icons that
// went below the window back above the others, so the strip keeps its icons.
// One sliding flag serves every reel view of the process: while any slides,
// no reel view starts or takes new results. The strips are drawn by the view
// itself.
class TigerReelView : public View {
  Q_OBJECT
 public:
  static constexpr int kReels = 3;
  static constexpr double kIconHeight = 80;
  static constexpr double kSlideSeconds = 5.0;

  // One icon of a strip: the picture position and its top edge in the strip.
  struct Icon {
    int picture = 0;
    double y = 0;
  };

  explicit TigerReelView(const QRectF& frame);
  ~TigerReelView() override;

  EdgeInsets contentInset() const { return m_contentInset; }
  // Places the content area (left, top, width - left - right, height - top -
  // bottom) of the view's frame. Where the area leaves the view's own
  // rectangle, the view's bounds origin follows it so that it stays visible.
  void setContentInset(const EdgeInsets& insets);
  View* contentView() const { return m_contentView; }
  ImageView* coverImageView() const { return m_coverImageView; }
  void setCoverImage(const Image& image);

  void setDataSource(TigerReelViewDataSource* dataSource);
  TigerReelViewDataSource* dataSource() const { return m_dataSource; }
  void setDelegate(TigerReelViewDelegate* delegate) { m_delegate = delegate; }
  TigerReelViewDelegate* delegate() const { return m_delegate; }
  void setEndshow(std::function<void()> block) { m_endshow = std::move(block); }
  double singleUnitDuration() const { return m_singleUnitDuration; }
  void setSingleUnitDuration(double seconds) { m_singleUnitDuration = seconds; }

  void reloadData();
  QList<int> slotResults() const { return m_slotResults; }
  void setSlotResults(const QList<int>& results);
  QList<int> currentSlotResults() const { return m_currentSlotResults; }
  void startSliding();

  // The process-wide sliding flag.
  static bool isSliding();
  // Units reel `reel` slides from `current` to `result` with c icons.
  static int slideUnits(int reel, int iconCount, int result, int current);

  // Reel geometry: the reel's window in the content area, its icons in
  // layer order (lowest first) and the strip's offset now (points down).
  QRectF reelRect(int reel) const;
  const QVector<Icon>& strip(int reel) const { return m_strips.at(reel); }
  double stripOffset(int reel) const { return m_offsets.at(reel); }
  int reelCount() const { return int(m_strips.size()); }
  // The picture position filling reel `reel`'s window now (-1: none).
  int pictureInWindow(int reel) const;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  void finishSliding(const QList<int>& units, const QList<double>& ends);

  View* m_contentView;
  ImageView* m_coverImageView;
  EdgeInsets m_contentInset;
  TigerReelViewDataSource* m_dataSource = nullptr;
  TigerReelViewDelegate* m_delegate = nullptr;
  std::function<void()> m_endshow;
  double m_singleUnitDuration = double(0.27f);
  QList<Image> m_icons;
  double m_reelWidth = 0;
  double m_spacing = 0;
  QVector<QVector<Icon>> m_strips;
  QVector<double> m_offsets;
  QList<int> m_slotResults;
  QList<int> m_currentSlotResults;
  bool m_resultsSet = false;
  bool m_ownsSlidingFlag = false;
  QPointer<QParallelAnimationGroup> m_slide;
};
