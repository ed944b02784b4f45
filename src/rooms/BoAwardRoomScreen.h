#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "api/BoAwardRecords.h"
#include "core/ui/BaseViewController.h"

class BoAwardRoomGridView;
class BoCodeListBottomView;
class Button;
class FLTHeaderView;
class LayoutConstraint;

// What the unopened and the opened room share: the room named by its prize
// message id, loaded from page 0 on every appearance, a collapsing header over
// the participant grid, the back button and, in a paid room, the code bar that
// opens the list of the user's codes. The navigation bar hides while the room
// shows.
class BoAwardRoomScreen : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr double kGridSide = 10;
  static constexpr double kGridGap = 10;
  static constexpr double kOwnAreaHeight = 70;

  QString prizemessageid() const { return m_prizemessageid; }
  // Set by the opener before the push (also by name, for screens that reach
  // the room through the storyboard only).
  Q_INVOKABLE void setPrizemessageid(const QString& id) { m_prizemessageid = id; }

  // The room as last loaded. Each load fills a record of its own that
  // replaces this one on success: a failed load keeps what was shown, and a
  // load overtaken by a newer one is dropped, so pages are never added twice.
  BoAwardRoomModel* currentModel() const { return m_currentModel; }
  void reloadData(bool reset);
  bool isLoading() const { return m_loading != nullptr; }

  BoAwardRoomGridView* collectionView() const { return m_grid; }
  FLTHeaderView* header() const { return m_header; }
  Button* backButton() const { return m_back; }
  // Made the first time a paid room shows the user's entry.
  BoCodeListBottomView* codeList() const { return m_codeList; }
  View* codeListBG() const { return m_codeListBG; }
  // The codes the bar and its pop-up show.
  QStringList shownCodes() const { return m_codes; }

 protected:
  BoAwardRoomScreen();

  // Builds the header, the grid below it (items `itemWidth` wide) and the
  // user's area at the foot; the subclass fills them.
  void buildRoom(FLTHeaderView* header, double headerHeight, double parallaxOffset,
                 double itemWidth, bool gridWithCount);
  View* ownArea() const { return m_ownArea; }
  // Shows the user's codes in the holder's bar (made once), a tap listing them all.
  void showCodes(const QStringList& codes);
  virtual void roomLoaded() = 0;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void placeForHeader(double constant);

  QString m_prizemessageid;
  QPointer<BoAwardRoomModel> m_currentModel;
  QPointer<BoAwardRoomModel> m_loading;
  quint64 m_loadSerial = 0;
  FLTHeaderView* m_header = nullptr;
  double m_headerHeight = 0;
  double m_parallaxOffset = 0;
  LayoutConstraint* m_headerConstraint = nullptr;
  BoAwardRoomGridView* m_grid = nullptr;
  View* m_ownArea = nullptr;
  View* m_codeListBG = nullptr;
  BoCodeListBottomView* m_codeList = nullptr;
  Button* m_back = nullptr;
  QStringList m_codes;
};
