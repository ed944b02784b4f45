#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/ui/View.h"

class ActivityIndicatorView;
class Button;
class ScrollView;

// The favourite ad types of the profile screens: a scrolling grid of type
// buttons, three a row (80 x 30 points, rows 50 apart, equal gaps), each
// selectable. The types come from the stored list (kUserDefaultsADTypeList),
// or from the server when none is stored (the fetched list is then stored);
// a failed fetch, or a reply that is no list, leaves the grid empty.
class FavoriteTypesView : public View {
  Q_OBJECT
 public:
  explicit FavoriteTypesView(const QRectF& frame);

  // Loads the types and builds the buttons (updateTypeList).
  void updateTypeList();
  // Builds a button per entry ({"typeid", "typename"}), replacing any shown
  // ones; those named in `initiallySelected` start selected.
  void creatFavoriteListView(const QVariantList& list);
  // Flips a button, keeping selectedNames() in step (chooseADWord:).
  void chooseADWord(Button* sender);

  // The type names in list order (a button's tag is its index here).
  QStringList allFavorite() const { return m_allFavorite; }
  // The selected names: the initially selected in list order, then the ones
  // the user selected, in order; a deselected name leaves the list.
  QStringList selectedNames() const { return m_selected; }
  QList<Button*> buttons() const { return m_buttons; }
  ScrollView* contentScrollerView() const { return m_scroll; }
  ActivityIndicatorView* loadingView() const { return m_loading; }

  QStringList initiallySelected;
  // Runs before a button flips (the profile takes the keyboard away).
  std::function<void()> willToggle;

 private:
  ScrollView* m_scroll;
  ActivityIndicatorView* m_loading;
  QStringList m_allFavorite;
  QStringList m_selected;
  QList<Button*> m_buttons;
};
