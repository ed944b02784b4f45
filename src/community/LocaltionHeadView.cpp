/*
 * Lays out the location header with fixed geometry. A grey "current location" label sits above the
 * auto-location button and its spinner, and a "recent" label sits above three evenly spaced
 * history buttons that start hidden. setHistoryLocaltions fills the buttons from the end of the
 * list and tags each one with its list index. selectedHistory maps the tag back to the stored
 * list, posts that entry as a location change and passes its city code to the close block.
 */
#include "community/LocaltionHeadView.h"

#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kSide = 15;
constexpr double kLabelTop = 8;
constexpr double kLabelHeight = 24;
constexpr double kButtonTop = 36;
constexpr double kHistoryLabelTop = 78;
constexpr double kHistoryTop = 106;
constexpr double kButtonWidth = 90;
constexpr double kButtonHeight = 32;
constexpr double kSpinnerSize = 20;
constexpr double kFont = 14;
constexpr double kBorderAlpha = 0.2;
constexpr double kBorderWidth = 0.5;
}  // namespace st

// The label spans the full width less the side margin at both ends, at the given y.
Label* sectionLabel(View* parent, double y, double width, const QString& text) {
  auto* label = new Label(QRectF(st::kSide, y, width - 2 * st::kSide, st::kLabelHeight));
  label->setText(text);
  label->setFont(Fonts::system(st::kFont));
  label->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  parent->addSubview(label);
  return label;
}

Button* placeButton(View* parent, double x, double y) {
  auto* button = new Button(QRectF(x, y, st::kButtonWidth, st::kButtonHeight));
  button->setBackgroundColor(Qt::white);
  button->setFont(Fonts::system(st::kFont));
  button->setTitleColor(UIColorHexBinary::darkTextGrayColor());
  parent->addSubview(button);
  return button;
}
}  // namespace

LocaltionHeadView::LocaltionHeadView(double width) : View(QRectF(0, 0, width, kHeight)) {
  setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  m_currentLocal = sectionLabel(this, st::kLabelTop, width, QStringLiteral("当前定位"));
  m_historyLocal = sectionLabel(this, st::kHistoryLabelTop, width, QStringLiteral("最近访问"));
  m_autoLocalButton = placeButton(this, st::kSide, st::kButtonTop);
  m_autoLocalButton->setTitle(QStringLiteral("定位中"));
  m_activityIndicator = new ActivityIndicatorView(ActivityIndicatorView::Gray);
  // The spinner sits 10 points to the right of the auto-location button and is centred on it
  // vertically: y = 36 + (32 − 20) / 2 = 42.
  m_activityIndicator->setFrame(QRectF(st::kSide + st::kButtonWidth + 10,
                                       st::kButtonTop + (st::kButtonHeight - st::kSpinnerSize) / 2,
                                       st::kSpinnerSize, st::kSpinnerSize));
  addSubview(m_activityIndicator);
  // Spreads three 90-point buttons across the width. With width 375, gap = (375 − 30 − 270) / 2 =
  // 37.5, which gives x = 15, 142.5 and 270.
  const double gap = (width - 2 * st::kSide - 3 * st::kButtonWidth) / 2;
  for (int i = 0; i < 3; ++i) {
    Button* button = placeButton(this, st::kSide + i * (st::kButtonWidth + gap), st::kHistoryTop);
    button->addAction([this](Button* sender) { selectedHistory(sender); });
    m_historyButtons << button;
  }
  m_activityIndicator->startAnimating();
  setButtonRadius(m_autoLocalButton);
  for (Button* button : m_historyButtons) {
    setButtonRadius(button);
    button->setHidden(true);
  }
}

void LocaltionHeadView::setButtonRadius(Button* button) {
  button->setCornerRadius(button->bounds().height() / 2);
  button->setMasksToBounds(true);
  // Tag −1 means the button has no list entry; selectedHistory ignores negative tags.
  button->setTag(-1);
  button->setBorderColor(QColor(0, 0, 0, int(255 * st::kBorderAlpha)));
  button->setBorderWidth(st::kBorderWidth);
}

void LocaltionHeadView::setAutoCurrentLocation(const QString& text) {
  m_activityIndicator->stopAnimating();
  m_activityIndicator->setHidden(true);
  m_autoLocalButton->setTitle(text);
}

void LocaltionHeadView::setHistoryLocaltions(const QVariantList& list) {
  // Every button is hidden first, so a shorter list leaves none of the earlier titles showing.
  for (Button* button : m_historyButtons)
    button->setHidden(true);
  m_buttonList = list;
  const int n = int(list.size());
  for (int c = 0; c < 3 && c < n; ++c) {
    Button* button = m_historyButtons.at(c);
    // Reads from the end of the list. With five entries the buttons show indexes 4, 3 and 2,
    // newest first; with one entry only the first button appears, tagged 0.
    const int index = n - c - 1;
    button->setHidden(false);
    button->setTag(index);
    button->setTitle(list.at(index).toMap().value(SYSTEM_SELECTED_LOCATION_CityName).toString());
  }
}

void LocaltionHeadView::selectedHistory(Button* sender) {
  QString areaId;
  // A tag outside the stored list, −1 included, posts nothing and leaves areaId empty.
  if (sender->tag() >= 0 && sender->tag() < m_buttonList.size()) {
    const QVariantMap entry = m_buttonList.at(sender->tag()).toMap();
    areaId = entry.value(SYSTEM_SELECTED_LOCATION_CityCode).toString();
    NotificationCenter::defaultCenter().post(kFLNotificationLocationChanged, entry);
  }
  // The close block runs on every tap, even when nothing was posted, and then gets an empty area
  // id.
  if (m_closeBlock) m_closeBlock(areaId);
}
