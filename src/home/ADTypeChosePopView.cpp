/*
 * Full-screen chooser of ad types. It dims whatever is behind it and shows a rounded box with a
 * scrolling grid of buttons. updateTypeList takes the list from UserDefaults, or fetches and
 * stores it when none is stored. addItems then turns the dictionaries into items with "全部" first,
 * and updatePrizeClassItemViews rebuilds the buttons. show loads the list on first use and fades
 * in. Button taps, outside taps and dismissWithAnim fade out, then dismissnow removes the view and
 * posts the dismiss notification. m_selectID holds the chosen id as a string, with "-1" meaning
 * all types.
 */
#include "home/ADTypeChosePopView.h"

#include <cmath>

#include "api/ADTypeList.h"
#include "api/HomeADModel.h"
#include "core/model/FLNotificationNames.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/ADTypeGrid.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/HomeLog.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
constexpr double kDimAlpha = 0.3;
constexpr double kBoxSideInset = 20;
constexpr double kBoxTop = 100;
constexpr double kBoxHeight = 220;
constexpr double kBoxRadius = 8;
constexpr double kGridInset = 16;
constexpr double kButtonFont = 12;
}  // namespace st
}  // namespace

const QString ADTypeChosePopView::kAllTypesName = QStringLiteral("全部");

ADTypeChosePopView::ADTypeChosePopView() : View(Screen::bounds()) {
  // An alpha of 0.3 gives int(76.5) = 76 out of 255.
  setBackgroundColor(QColor(0, 0, 0, int(255 * st::kDimAlpha)));
  // A change of the user's area reloads the list, since the types can differ per area.
  NotificationCenter::defaultCenter().addObserver(
      this, kFLNotificationForUserAreaIDChanged, [this](const Notification&) { updateTypeList(); });
  m_backview = new View(QRectF(st::kBoxSideInset, st::kBoxTop,
                               Screen::width() - 2 * st::kBoxSideInset, st::kBoxHeight));
  m_backview->setBackgroundColor(Qt::white);
  m_backview->setCornerRadius(st::kBoxRadius);
  m_backview->setClipsToBounds(true);
  addSubview(m_backview);
  // The grid is inset 16 points at top and bottom inside the 220-point box, leaving 188 points.
  m_contentView = new ScrollView(
      QRectF(0, st::kGridInset, m_backview->bounds().width(), st::kBoxHeight - 2 * st::kGridInset));
  m_backview->addSubview(m_contentView);
  m_loadingView = new ActivityIndicatorView;
  m_loadingView->setCenter(m_backview->bounds().center());
  m_loadingView->setHidden(true);
  m_backview->addSubview(m_loadingView);
  addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
    // Only strictly inside the box belongs to the buttons; its edge is outside.
    const QPointF p = r->locationInView(this);
    const QRectF box = m_backview->frame();
    const bool inside =
        p.x() > box.left() && p.x() < box.right() && p.y() > box.top() && p.y() < box.bottom();
    if (!inside) doDismissWithAnim();
  }));
}

ADTypeChosePopView::~ADTypeChosePopView() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

QRectF ADTypeChosePopView::buttonFrame(int k, double width) {
  return ADTypeGrid::buttonFrame(k, width);
}

double ADTypeChosePopView::contentHeight(int n, double currentHeight, double viewHeight) {
  return ADTypeGrid::contentHeight(n, currentHeight, viewHeight);
}

void ADTypeChosePopView::storeTypeList(const QList<HomeADTypeItem>& types) {
  ADTypeList::store(types);
}

void ADTypeChosePopView::setChoseType(const QString& typeId) {
  // An empty id means all types and maps to the "全部" item's "-1".
  m_selectID = typeId.isEmpty() ? QStringLiteral("-1") : typeId;
  // Buttons compare their integer tag with the id, so "5" selects the button tagged 5.
  for (Button* button : m_buttons)
    button->setSelected(button->tag() == m_selectID.toInt());
}

void ADTypeChosePopView::updateTypeList() {
  m_loadingView->setHidden(false);
  m_loadingView->startAnimating();
  // A stored list is used as is; the server is only asked when nothing is stored.
  const QVariant stored = UserDefaults::standard().object(kUserDefaultsADTypeList);
  if (stored.isValid() && stored.canConvert<QVariantList>()) {
    addItems(stored.toList());
    return;
  }
  QPointer<ADTypeChosePopView> self(this);
  HomeADModel::sharedModel().queryAdvType(
      [self](const QList<HomeADTypeItem>& types, const QString& msg, bool ok) {
        if (!self) return;
        if (!ok) {
          qCInfo(lcHome).noquote() << "ad types not fetched:" << msg;
          // On failure only "全部" is shown, and the spinner is still hidden through addItems.
          self->addItems({});
          return;
        }
        storeTypeList(types);
        // After storing, the list is read back from UserDefaults, so both paths build from the
        // same dictionary form.
        self->addItems(UserDefaults::standard().object(kUserDefaultsADTypeList).toList());
      });
}

void ADTypeChosePopView::addItems(const QVariantList& list) {
  m_items.clear();
  for (const QVariant& v : list)
    m_items << HomeADTypeItem::initWithDataDic(v.toMap());
  HomeADTypeItem all;
  all.setAdTypeid(QStringLiteral("-1"));
  all.setAdTypename(kAllTypesName);
  // "全部" is put first after the other types are parsed, so it is always the first button.
  m_items.prepend(all);
  updatePrizeClassItemViews();
  m_loadingView->setHidden(true);
  m_loadingView->stopAnimating();
}

void ADTypeChosePopView::updatePrizeClassItemViews() {
  // Old buttons are disposed before a rebuild, so an area change or a repeat load does not stack
  // buttons.
  for (Button* button : m_buttons)
    button->dispose();
  m_buttons.clear();
  const double w = m_contentView->bounds().width();
  const double h = m_contentView->bounds().height();
  m_contentView->setContentSize(
      QSizeF(w, contentHeight(int(m_items.size()), m_contentView->contentSize().height(), h)));
  for (int k = 0; k < m_items.size(); ++k) {
    const HomeADTypeItem& type = m_items.at(k);
    auto* button = new Button(buttonFrame(k, w));
    // The tag is the id as an integer, so "全部" gets −1 and an id that is not a number gets 0.
    button->setTag(type.adTypeid().toInt());
    button->setBackgroundImage(Image::named("btn_94x35_g"), Button::Normal);
    button->setBackgroundImage(Image::named("btn_94x35_r"), Button::Highlighted);
    button->setBackgroundImage(Image::named("btn_94x35_r"), Button::Selected);
    button->setTitle(type.adTypename());
    button->setFont(Fonts::system(st::kButtonFont));
    button->setTitleColor(UIColorHexBinary::secondaryTextGrayColor(), Button::Normal);
    button->setTitleColor(Qt::white, Button::Selected);
    button->addAction([this](Button* b) { chooseADWord(b); });
    // Initial selection compares the string ids, unlike setChoseType, which compares tags.
    button->setSelected(type.adTypeid() == m_selectID);
    m_buttons << button;
    m_contentView->addSubview(button);
  }
}

void ADTypeChosePopView::chooseADWord(Button* button) {
  if (choseTypeBlock)
    choseTypeBlock(button->tag() == -1 ? QString() : QString::number(button->tag()));
  doDismissWithAnim();
}

void ADTypeChosePopView::show() {
  // m_chooserHidden starts false, so the first show also runs dismissnow once. That posts a
  // dismiss notification before the show notification.
  if (!m_chooserHidden) dismissnow();
  if (!superview()) Application::addViewToFront(this, PopupOwnership::Caller);
  // The list is loaded only on the first show; later shows reuse the buttons, and area changes
  // refresh them.
  if (!m_built) {
    m_built = true;
    updateTypeList();
  }
  m_chooserHidden = false;
  // Fades from the alpha left by dismissnow (0) up to 1.
  View::animate(kFadeSeconds, [this] { setAlpha(1); });
  NotificationCenter::defaultCenter().post(kFLNotificationForHomeADTypeViewShow);
}

void ADTypeChosePopView::doDismissWithAnim() {
  QPointer<ADTypeChosePopView> self(this);
  // The QPointer lets the completion skip dismissnow if the chooser was destroyed during the fade.
  View::animate(
      kFadeSeconds, [this] { setAlpha(0); },
      [self](bool) {
        if (self) self->dismissnow();
      });
}

void ADTypeChosePopView::dismissnow() {
  m_chooserHidden = true;
  // Alpha is left at 0 so the next show fades in from transparent.
  setAlpha(0);
  removeFromSuperview();
  NotificationCenter::defaultCenter().post(kFLNotificationForHomeADTypeViewDismiss);
}
