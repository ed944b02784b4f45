#pragma once

#include <QList>
#include <QPair>
#include <functional>

#include "platform/ui/View.h"

class ScrollView;
class TextField;
class Button;

// Narrows a prize list by a word typed in the field (return confirms) or by a
// class picked from a grid of six, three to a row; the class goes back as its
// code "1"-"6". The host makes it once and keeps it (it shows and closes it
// again and again, and deletes it with itself).
class PrizeSearchView : public View {
  Q_OBJECT
 public:
  static constexpr double kFade = 0.3;
  // Class name and code, in the order shown.
  static const QList<QPair<QString, QString>>& prizeClassList();

  PrizeSearchView();

  void setSearchWordBlock(std::function<void(const QString&)> block) {
    m_wordBlock = std::move(block);
  }
  void setSearchTypeBlock(std::function<void(const QString&)> block) {
    m_typeBlock = std::move(block);
  }

  void show();
  void doDismissWithAnim();
  void dismissnow();
  void clearSearchWords();
  // The pop-up's own closed flag (the view is made invisible by its alpha
  // and by leaving the window).
  bool isClosed() const { return m_closed; }
  QString searchWord() const { return m_searchWord; }

  View* backview() const { return m_box; }
  TextField* searchField() const { return m_field; }
  ScrollView* prizeClassScrollView() const { return m_scroll; }
  QList<Button*> classButtons() const;
  // What the return key does.
  bool textFieldShouldReturn();
  void tapAt(const QPointF& point);

 private:
  void updatePrizeClassItemViews();
  void chooseSearchWord(Button* button);

  View* m_box;
  TextField* m_field;
  ScrollView* m_scroll;
  QString m_searchWord;
  std::function<void(const QString&)> m_wordBlock;
  std::function<void(const QString&)> m_typeBlock;
  bool m_closed = false;
  bool m_closing = false;
};
