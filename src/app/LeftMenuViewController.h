#pragma once

#include <QList>
#include <QPointer>

#include "app/LeftMenuModel.h"
#include "app/UserLoginHeadView.h"
#include "app/UserNotLoginHeadView.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"

class Button;

// The left menu behind the side-menu container: the header for the sign-in
// state, the default menu (entries replace the root screen) or the signed-in
// user's menu (entries open over the menu), and the location, feedback and
// settings buttons. Storyboard "LeftMenu", identifier "LeftMenuViewController".
class LeftMenuViewController : public BaseViewController,
                               public TableViewDataSource,
                               public UserLoginHeadViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kMenuWidth = 250;
  static constexpr double kHeaderTop = 20;
  static constexpr double kBottomBarHeight = 50;

  LeftMenuViewController();
  ~LeftMenuViewController() override;

  // Registers the screen under its storyboard name and identifier.
  static void registerScreen();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Switches between the default menu and the user's menu.
  void changeLeftContent();
  // Jumps to the entry with that screen identifier in the menu of `type`;
  // "抱歉，页面暂不存在！" when the menu has none.
  void switchToMenuName(int type, const QString& storyboardID);
  // Acts on the entry of a row.
  void switchToMenuIndex(int row);
  void updateLeftMenuAnime();
  void creatLoginHeader();
  void creatNotLoginHeader();
  void startUpSetLocation();

  // Header and bottom-bar actions.
  void headTouched(UserLoginHeadView*) override;
  void showPoints(UserLoginHeadView*) override;
  void showPrizePool(UserLoginHeadView*) override;
  void changeLeftContent(UserLoginHeadView*) override { changeLeftContent(); }
  void localButtonPressed();
  void fkButtonPressed();
  void settingButtonPressed();

  // The table.
  int numberOfRows(TableView* table, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView* table, const IndexPath& indexPath) override;
  void didSelectRow(TableView* table, const IndexPath& indexPath) override;

  // State, for the app and its tests.
  int menuType() const { return m_menuType; }
  int selectedItem() const { return m_selectedItem; }
  const QList<LeftMenuItem>& menuDatas() const { return m_menuDatas; }
  TableView* menuTableView() const { return m_menuTableView; }
  View* tableHeaderView() const { return m_tableHeaderView; }
  Button* localButton() const { return m_localButton; }
  Button* fkButton() const { return m_fkButton; }
  Button* settingButton() const { return m_settingButton; }
  UserNotLoginHeadView* notLoginHeaderView() const { return m_notLoginHeaderView; }
  UserLoginHeadView* loginHeaderView() const { return m_loginHeaderView; }

 private:
  void notifyUpdateLocaltionDatas(const QVariantMap& userInfo);
  void notifyUpdateUserInfo();
  void leftMenuShuoldUpdate();
  void notifyUpdateDatas(const QVariantMap& userInfo);
  void setSelectedHighlight(bool on);
  // Presents a screen over the menu, or reports that it does not exist yet.
  void present(const QString& storyboardName, const QString& storyboardID);
  void buildBottomBar();

  QList<LeftMenuItem> m_menuDatas;
  int m_menuType = 0;
  int m_selectedItem = 0;
  TableView* m_menuTableView = nullptr;
  View* m_tableHeaderView = nullptr;
  Button* m_localButton = nullptr;
  Button* m_fkButton = nullptr;
  Button* m_settingButton = nullptr;
  // Only one header is in the view at a time; the other is kept, parentless.
  QPointer<UserNotLoginHeadView> m_notLoginHeaderView;
  QPointer<UserLoginHeadView> m_loginHeaderView;
};
