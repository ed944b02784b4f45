/*
 * Shows ad types as a scrolling grid of selectable buttons, with a centred spinner while they
 * load. updateTypeList uses the stored list when there is one. Otherwise it fetches from the model
 * and reads back what ADTypeList::store wrote to user defaults. Either way, creatFavoriteListView
 * rebuilds every button from that list. Each button's tag indexes m_allFavorite, which
 * chooseADWord uses to keep m_selected in step with the buttons.
 */
#include "usercentre/FavoriteTypesView.h"

#include <QPointer>

#include "api/ADTypeList.h"
#include "api/HomeADModel.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/ui/ADTypeGrid.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "usercentre/UserCentreLog.h"

namespace {
namespace st {
constexpr double kButtonFont = 12;
constexpr double kLoadingSize = 20;
}  // namespace st
}  // namespace

FavoriteTypesView::FavoriteTypesView(const QRectF& frame) : View(frame) {
  m_scroll = new ScrollView(bounds());
  addSubview(m_scroll);
  m_loading = new ActivityIndicatorView(ActivityIndicatorView::Gray);
  // Centres the spinner: in a 320 x 200 view it sits at (150, 90).
  m_loading->setFrame(QRectF((bounds().width() - st::kLoadingSize) / 2,
                             (bounds().height() - st::kLoadingSize) / 2, st::kLoadingSize,
                             st::kLoadingSize));
  m_loading->setHidden(true);
  addSubview(m_loading);
}

void FavoriteTypesView::updateTypeList() {
  const QVariant stored = UserDefaults::standard().object(kUserDefaultsADTypeList);
  // Only a stored QVariantList counts; any other stored value leads to the fetch.
  if (stored.isValid() && stored.typeId() == QMetaType::QVariantList) {
    creatFavoriteListView(stored.toList());
    m_loading->setHidden(true);
    m_loading->stopAnimating();
    return;
  }
  m_loading->setHidden(false);
  m_loading->startAnimating();
  // The view may be freed before the reply arrives; the weak pointer makes the reply a no-op then.
  QPointer<FavoriteTypesView> self(this);
  HomeADModel::sharedModel().queryAdvType(
      [self](const QList<HomeADTypeItem>& types, const QString& msg, bool ok) {
        if (!self) return;
        QVariantList list;
        if (ok) {
          ADTypeList::store(types);
          // Reads the list back from defaults so that both paths build from the same stored shape.
          list = UserDefaults::standard().object(kUserDefaultsADTypeList).toList();
        } else {
          qCInfo(lcUserCentre).noquote() << "ad types not fetched:" << msg;
        }
        // On failure the list is empty, so the grid is cleared and the spinner still stops.
        self->creatFavoriteListView(list);
        self->m_loading->setHidden(true);
        self->m_loading->stopAnimating();
      });
}

void FavoriteTypesView::creatFavoriteListView(const QVariantList& list) {
  m_allFavorite.clear();
  for (const QVariant& entry : list)
    m_allFavorite << entry.toMap().value("typename").toString();
  // Old buttons are disposed first so that a rebuild does not stack buttons over each other.
  for (Button* button : m_buttons)
    button->dispose();
  m_buttons.clear();
  // The selection restarts, so only names in initiallySelected come through a rebuild.
  m_selected.clear();

  const double width = m_scroll->bounds().width();
  m_scroll->setContentSize(QSizeF(
      width, ADTypeGrid::contentHeight(int(m_allFavorite.size()), m_scroll->contentSize().height(),
                                       m_scroll->bounds().height())));
  for (int i = 0; i < m_allFavorite.size(); ++i) {
    const QString& name = m_allFavorite.at(i);
    auto* button = new Button(ADTypeGrid::buttonFrame(i, width));
    // The tag is the index into m_allFavorite that chooseADWord reads back.
    button->setTag(i);
    button->setBackgroundImage(Image::named("btn_94x35_g"));
    button->setBackgroundImage(Image::named("btn_94x35_r"), Button::Selected);
    button->setTitleColor(UIColorHexBinary::darkTextGrayColor());
    button->setTitleColor(Qt::white, Button::Selected);
    button->setFont(Fonts::system(st::kButtonFont));
    button->setTitle(name);
    button->setTitle(name, Button::Selected);
    button->addAction([this](Button* sender) { chooseADWord(sender); });
    if (initiallySelected.contains(name)) {
      button->setSelected(true);
      // Keeps a name once even when the list holds it twice.
      if (!m_selected.contains(name)) m_selected << name;
    }
    m_scroll->addSubview(button);
    m_buttons << button;
  }
}

void FavoriteTypesView::chooseADWord(Button* sender) {
  if (willToggle) willToggle();
  // value() gives an empty name for a tag outside the list.
  const QString name = m_allFavorite.value(sender->tag());
  const bool wasSelected = sender->isSelected();
  sender->setSelected(!wasSelected);
  // removeAll drops every copy of the name, not just the first.
  if (wasSelected)
    m_selected.removeAll(name);
  else if (!m_selected.contains(name))
    m_selected << name;
}
