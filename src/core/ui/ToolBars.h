#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "platform/ui/Button.h"

struct FLToolBarItem {
  QString title;
  QString identify;
  QVariantList hintDotsList;  // carried, not read
};

// A tab of the tab strip, with a small hint dot near its top-right corner.
class FLToolBarButton : public Button {
  Q_OBJECT
 public:
  using Button::Button;
  View* hintDot() const { return m_hintDot; }
  bool showDot() const { return m_showDot; }
  void addDot();
  void setShowDot(bool show);

 private:
  View* m_hintDot = nullptr;
  bool m_showDot = false;
};

// A strip of equal-width titled tabs with a sliding underline.
class FLToolBarView : public View {
  Q_OBJECT
 public:
  using Action = std::function<void(Button*)>;
  explicit FLToolBarView(const QRectF& frame = QRectF());

  void initViewFrame(const QSizeF& size);
  void addButtonWithTitle(const QString& title, const QString& identify);
  // Lays the queued tabs out; a tap on a tab calls `action` with it.
  void commitWithTarget(Action action);
  void switchToWithIndex(int index);
  void switchToWithIdentify(const QString& identify);
  void showAnimeWithColor(const QColor& color);
  void showAnimeTo(View* view);
  void setShowHintDotWithIndex(int index);
  void setHideHintDotWithIndex(int index);

  QList<FLToolBarItem> items() const { return m_items; }
  QList<FLToolBarButton*> buttons() const { return m_buttons; }
  View* animeView() const { return m_anime; }

 private:
  QList<FLToolBarItem> m_items;
  QList<FLToolBarButton*> m_buttons;
  View* m_anime = nullptr;
};

// The description of one switch-bar button; empty fields set nothing.
struct FontSizeButtonObject {
  int fontSize = 0;
  QString buttonTitle;
  QColor buttonTitleDefaultColor;
  QColor buttonTitleSelectedColor;
  QString buttonDefaultImage;
  QString buttonSelectedImage;
  QString buttonBackgroudDefaultImage;
  QString buttonBackgroudSelectedImage;
  QString identify;
};

class KKSwitchBarView;

class KKSwitchBarViewDelegate {
 public:
  virtual ~KKSwitchBarViewDelegate() = default;
  virtual void switchBarSelectedIndex(int index, KKSwitchBarView* switchBar) = 0;
};

// Evenly spaced buttons, exactly one selected; a tap reports the index and the
// identifier to the block and the delegate (again when already selected).
class KKSwitchBarView : public View {
  Q_OBJECT
 public:
  KKSwitchBarView(const QList<FontSizeButtonObject>& info, int selectedIndex, const QRectF& frame,
                  const QSizeF& buttonSize);

  void setFontSizeBtns(const QList<FontSizeButtonObject>& info, int selectedIndex,
                       const QSizeF& buttonSize);
  void reloadFontBtns(Button* button);
  void setDefaultSelectedIndex(int index);

  QList<FontSizeButtonObject> setupBtnInfoArray() const { return m_info; }
  QList<Button*> setupBtnArray() const { return m_buttons; }
  std::function<void(int index, const QVariant& identify)> selectedBlock;
  KKSwitchBarViewDelegate* delegate = nullptr;

 private:
  QList<FontSizeButtonObject> m_info;
  QList<Button*> m_buttons;
};
