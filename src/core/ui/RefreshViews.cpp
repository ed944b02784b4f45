/*
 * Holds four list refresh helpers. RightRefreshView is a horizontal pull-to-refresh driven by its
 * scroll view's callbacks. RefreshBtnView is a tap-to-reload button that adapts its look to the
 * colour behind it. ZZSXSVRefurbishStateView is a spinning icon for table pull controls, and
 * FLTHeaderView turns vertical scrolling into a clamped layout constant. The two icon views share
 * one endless rotation helper keyed by name. RightRefreshView's owner forwards scroll, end-drag
 * and finished-loading calls, which move it between Normal, Pulling and Loading.
 */
#include "core/ui/RefreshViews.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ui/UIColorHexBinary.h"
#include "core/ui/UiLog.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

namespace st {
// The 100 x 30 button sits centred in the 120 x 60 view: 10 points in at the sides, 15 at top and
// bottom.
constexpr QSizeF kSize{120, 60};
constexpr QRectF kButton{10, 15, 100, 30};
constexpr double kTitleFontSize = 14;
constexpr double kBorderWidth = 1;
constexpr double kCornerRadius = 4;
}  // namespace st

// The least contrast a title needs to be read (WCAG AA, normal text).
constexpr double kLegibleContrast = 4.5;

// WCAG relative luminance of an opaque colour.
double luminance(const QColor& color) {
  const auto channel = [](double c) {
    // Each sRGB channel is linearised: divided by 12.92 at or below 0.03928, raised to the power
    // 2.4 above it.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // The ratio runs from 1 for equal luminance to 21 for white on black (1.05 / 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` laid over the opaque `below`.
QColor over(const QColor& top, const QColor& below) {
  const double a = top.alphaF();
  // Each channel is mixed by the top colour's alpha: 50% white over black gives 0.5 grey.
  return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                          float(top.greenF() * a + below.greenF() * (1 - a)),
                          float(top.blueF() * a + below.blueF() * (1 - a)));
}

void spin(View* view, const char* key) {
  // Removing the earlier animation under the same key keeps a restart from stacking two spins.
  view->removeAnimation(key);
  // One full turn per second, linear, repeated without end and kept after completion, so the view
  // spins until the key is removed.
  LayerAnimation a =
      LayerAnimation::basic(LayerProperty::Rotation, 0.0, 2 * M_PI, 1.0, Curve::Linear);
  a.repeatCount = std::numeric_limits<double>::infinity();
  a.removedOnCompletion = false;
  view->addAnimation(a, key);
}
}  // namespace

RightRefreshView::RightRefreshView(const QRectF& frame, const QString& arrowImageName)
    : View(frame) {
  setBackgroundColor(Qt::white);
  setAutoresizingMask(FlexibleWidth);
  // A 25 x 25 arrow, its right edge 15 points in from the view's right, centred vertically.
  m_arrow = new ImageView(QRectF(frame.width() - 40, (frame.height() - 25) / 2, 25, 25));
  m_arrow->setImage(Image::named(arrowImageName));
  m_arrow->setContentMode(ImageView::ScaleAspectFit);
  addSubview(m_arrow);
  setState(State::Normal);
}

bool RightRefreshView::isLoading() {
  return delegate && delegate->rightRefreshDataSourceIsLoading(this);
}

void RightRefreshView::rightRefreshScrollViewDidScroll(ScrollView* sv) {
  const double x = sv->contentOffset().x();
  if (m_state == State::Loading) {
    // While loading, the left inset follows the pull within 0..60: x = -80 gives 60, x = -30 gives
    // 30, x = 10 gives 0.
    sv->setContentInset(EdgeInsets{0, std::min(std::max(-x, 0.0), kLoadingInset), 0, 0});
    return;
  }
  if (!sv->isDragging()) return;
  if (!isLoading()) {
    // Pulling returns to Normal only between -65 and 0, and Normal becomes Pulling only past -65,
    // e.g. at x = -70.
    if (m_state == State::Pulling && x > -kTrigger && x < 0) {
      setState(State::Normal);
    } else if (m_state == State::Normal && x < -kTrigger) {
      setState(State::Pulling);
    }
  }
  // Outside loading, a non-zero left inset resets all four edges to zero.
  if (sv->contentInset().left != 0) sv->setContentInset(EdgeInsets{});
}

void RightRefreshView::rightRefreshScrollViewDidEndDragging(ScrollView* sv) {
  // A release short of -65 points, or while the delegate reports loading, starts nothing.
  if (isLoading() || sv->contentOffset().x() > -kTrigger) return;
  if (delegate) delegate->rightRefreshDidTriggerRefresh(this);
  // Paging stays off while loading; the finished-loading call restores it from this saved value.
  pagingEnabled = sv->isPagingEnabled();
  sv->setPagingEnabled(false);
  setState(State::Loading);
  EdgeInsets inset = sv->contentInset();
  inset.left = kLoadingInset;
  sv->setContentInset(inset);
}

void RightRefreshView::rightRefreshScrollViewDataSourceDidFinishedLoading(ScrollView* sv) {
  sv->setContentOffset(QPointF(0, 0), true);
  sv->setPagingEnabled(pagingEnabled);
  setState(State::Normal);
}

void RightRefreshView::setState(State state) {
  // The old state is kept because Normal animates the arrow back only when leaving Pulling.
  const State previous = m_state;
  if (state == State::Pulling) {
    View::animate(0.18, 0, Curve::Linear, [this] {
      QTransform t;
      t.rotateRadians(M_PI);
      m_arrow->setTransform(t);
    });
  } else if (state == State::Normal) {
    if (previous == State::Pulling) {
      View::animate(0.18, 0, Curve::Linear, [this] { m_arrow->setTransform(QTransform()); });
    }
    stopAnim();
    // Coming from Loading or Normal, the arrow is reset at once after the spin is removed.
    if (previous != State::Pulling) m_arrow->setTransform(QTransform());
  } else if (state == State::Loading) {
    startAnim();
  }
  m_state = state;
}

void RightRefreshView::startAnim() {
  spin(m_arrow, kSpinKey);
}

void RightRefreshView::stopAnim() {
  m_arrow->removeAnimation(kSpinKey);
}

RefreshBtnView::RefreshBtnView() : View(QRectF(QPointF(0, 0), st::kSize)) {
  m_button = new Button(st::kButton);
  m_button->setTitle(QString::fromUtf8("点击刷新"));
  m_button->setTitleColor(UIColorHexBinary::secondaryTextGrayColor());
  m_button->setFont(Fonts::system(st::kTitleFontSize));
  m_button->setBorderWidth(st::kBorderWidth);
  m_button->setBorderColor(UIColorHexBinary::refreshBorderGrayColor());
  m_button->setCornerRadius(st::kCornerRadius);
  m_button->addAction([this](Button*) { refresh(); });
  addSubview(m_button);
  m_loading = new ActivityIndicatorView(ActivityIndicatorView::Gray);
  m_loading->setCenter(bounds().center());
  addSubview(m_loading);
  m_loading->setHidden(true);
}

QColor RefreshBtnView::backdropColor() const {
  QList<QColor> layers;  // nearest first
  // The walk goes up from the nearest superview, skips fully clear backgrounds and stops at the
  // first opaque one.
  for (const View* v = superview(); v; v = v->superview()) {
    const QColor color = v->backgroundColor();
    if (color.alpha() == 0) continue;
    layers << color;
    if (color.alpha() == 255) break;
  }
  QColor shown = Qt::white;
  // Layers are blended from the farthest onto white: a 50% white superview over an opaque black
  // one shows 0.5 grey.
  for (auto it = layers.crbegin(); it != layers.crend(); ++it)
    shown = over(*it, shown);
  return shown;
}

void RefreshBtnView::draw(QPainter& painter, const QRectF& rect) {
  View::draw(painter, rect);
  // Before the button paints over this view, so it paints as decided.
  matchBackdrop();
}

void RefreshBtnView::matchBackdrop() {
  const bool onPlate =
      contrast(UIColorHexBinary::secondaryTextGrayColor(), backdropColor()) < kLegibleContrast;
  // An unchanged decision leaves the button's colours as they are on repaint.
  if (onPlate == m_onPlate) return;
  m_onPlate = onPlate;
  m_button->setBackgroundColor(onPlate ? UIColorHexBinary::refreshPlateColor()
                                       : QColor(Qt::transparent));
  m_button->setTitleColor(onPlate ? UIColorHexBinary::darkTextGrayColor()
                                  : UIColorHexBinary::secondaryTextGrayColor());
}

void RefreshBtnView::refresh() {
  m_button->setHidden(true);
  m_loading->setHidden(false);
  m_loading->startAnimating();
  // The spinner shows before the action runs; only reset() brings the button back.
  if (refreshAction) refreshAction();
}

void RefreshBtnView::reset() {
  m_loading->stopAnimating();
  m_loading->setHidden(true);
  m_button->setHidden(false);
}

ZZSXSVRefurbishStateView::ZZSXSVRefurbishStateView(int refurbishState, RefreshPlace place)
    : View(QRectF(0, 0, Screen::width(), 40)) {
  m_hint = new ImageView(QRectF((Screen::width() - 25) / 2, 7.5, 25, 25));
  m_hint->setImage(Image::named("loading_icon"));
  addSubview(m_hint);
  setContentByState(refurbishState, place);
}

void ZZSXSVRefurbishStateView::setContentByState(int state, RefreshPlace place) {
  const bool known = place == RefreshPlace::Top || place == RefreshPlace::Bottom;
  // Only state 2 spins the icon; every other state stops it.
  if (state == 2 && known) {
    startAnim();
  } else {
    stopAnim();
  }
}

void ZZSXSVRefurbishStateView::startAnim() {
  spin(m_hint, kSpinKey);
}

void ZZSXSVRefurbishStateView::stopAnim() {
  m_hint->removeAnimation(kSpinKey);
}

FLTHeaderView::FLTHeaderView(const QRectF& frame) : View(frame) {}

FLTHeaderView::~FLTHeaderView() {
  // The guarded pointer is null once the scroll view is gone, and then nothing is removed.
  if (m_scroll) m_scroll->removeContentOffsetObserver(this);
}

ScrollView* FLTHeaderView::scrollView() const {
  return m_scroll;
}

LayoutConstraint* FLTHeaderView::constraint() const {
  return m_constraint;
}

void FLTHeaderView::setScrollView(ScrollView* scrollView) {
  // Detaching from the old scroll view first leaves one list driving the header.
  if (m_scroll) m_scroll->removeContentOffsetObserver(this);
  m_scroll = scrollView;
  m_moveIncrement = 0;
  if (scrollView) {
    scrollView->observeContentOffset(this,
                                     [this](QPointF old, QPointF now) { offsetChanged(old, now); });
  }
}

void FLTHeaderView::setScrollView(ScrollView* scrollView, LayoutConstraint* constraint) {
  setScrollView(scrollView);
  m_constraint = constraint;
  // The constraint's current constant becomes the upper bound of its movement, or 0 without a
  // constraint.
  m_constraintValue = constraint ? constraint->constant() : 0;
}

void FLTHeaderView::offsetChanged(const QPointF& old, const QPointF& now) {
  if (old == now || !m_scroll) return;
  // Half the vertical offset past the top inset is taken from the last value. From 0, with inset 0
  // and y = 40, the value is -20. With parallaxOffset 100 and bound 0, it stays -20 and reports
  // 0.2.
  double value = m_moveIncrement - 0.5 * (now.y() + m_scroll->contentInset().top);
  value = std::min(std::max(value, -m_parallaxOffset), m_constraintValue);
  // An unchanged value, as when already clamped, skips the constraint and the report.
  if (value == m_moveIncrement) return;
  if (m_constraint) m_constraint->setConstant(value);
  m_moveIncrement = value;
  updateWithPercentage(m_parallaxOffset > 0 ? std::abs(value) / m_parallaxOffset : 0);
}

void FLTHeaderView::updateWithPercentage(double percentage) {
  // The base only logs the percentage.
  qCDebug(lcUi).noquote() << QString::asprintf("percentage:%f", percentage);
}
