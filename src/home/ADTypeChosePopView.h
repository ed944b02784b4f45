#pragma once

#include <QList>
#include <QRectF>
#include <functional>

#include "api/HomeADTypeItem.h"
#include "core/ui/ADTypeGrid.h"
#include "platform/ui/View.h"

class ActivityIndicatorView;
class Button;
class ScrollView;

// The ad-type chooser: a dimmed full-screen layer with a rounded box holding a
// grid of type buttons, three to a row, "全部" (all types) first. The types
// come from the stored list (kUserDefaultsADTypeList), or from the server when
// none is stored. A choice hands the block "" for all types or the type id,
// and the chooser fades out; so does a tap outside the box. The owner keeps it
// between showings and deletes it.
class ADTypeChosePopView : public View {
  Q_OBJECT
 public:
  static const QString kAllTypesName;  // "全部"
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kRowHeight = ADTypeGrid::kRowHeight;
  static constexpr double kButtonWidth = ADTypeGrid::kButtonWidth;
  static constexpr double kButtonHeight = ADTypeGrid::kButtonHeight;

  ADTypeChosePopView();
  ~ADTypeChosePopView() override;

  // The button grid (ADTypeGrid).
  static QRectF buttonFrame(int k, double width);
  // The grid's content height for n types in a view `viewHeight` high.
  static double contentHeight(int n, double currentHeight, double viewHeight);

  // Stores a fetched type list under kUserDefaultsADTypeList as the server's
  // dictionaries ("typeid", "typename") and synchronises.
  static void storeTypeList(const QList<HomeADTypeItem>& types);

  void setChoseType(const QString& typeId);
  void show();
  void updateTypeList();
  void addItems(const QVariantList& list);
  void chooseADWord(Button* button);
  void doDismissWithAnim();
  void dismissnow();

  std::function<void(const QString&)> choseTypeBlock;
  View* backview() const { return m_backview; }
  ScrollView* contentView() const { return m_contentView; }
  const QList<HomeADTypeItem>& prizeTypeItemList() const { return m_items; }
  const QList<Button*>& btnArray() const { return m_buttons; }
  QString selectID() const { return m_selectID; }
  // The chooser's own shown state (not the view's): false while shown.
  bool isChooserHidden() const { return m_chooserHidden; }

 private:
  void updatePrizeClassItemViews();
  View* m_backview;
  ScrollView* m_contentView;
  ActivityIndicatorView* m_loadingView;
  QList<HomeADTypeItem> m_items;
  QList<Button*> m_buttons;
  QString m_selectID = QStringLiteral("-1");
  bool m_chooserHidden = false;
  bool m_built = false;
};
