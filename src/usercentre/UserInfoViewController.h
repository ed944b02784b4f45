#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

#include "core/ui/BaseViewController.h"

class Button;
class FavoriteTypesView;
class ImageView;
class Label;
#include "usercentre/PhotoTakeHelper.h"
class ScrollView;
class TextField;
class View;

// The signed-in user's profile ("UserInfo" / "UserInfoNva"): head image,
// phone, binding, password change, sex (chosen once), nickname, age, income,
// occupation, e-mail, QQ, favourite ad types, the completeness in per cent and
// the sign-out. The record's values show as placeholders, so a field the user
// leaves alone is not sent. Sex, income, binding and head image are saved at
// once; the typed fields and the favourites when the user leaves.
class UserInfoViewController : public BaseViewController {
  Q_OBJECT
 public:
  // The rows the screen acts on (the row index, as the table's static rows).
  enum Row {
    HeadRow = 0,
    PhoneRow = 1,
    BindingRow = 2,
    PasswordRow = 3,
    SexRow = 4,
    NicknameRow = 5,
    AgeRow = 6,
    IncomeRow = 7,
    JobRow = 8,
    EmailRow = 9,
    QQRow = 10,
    RowCount = 11,
  };

  static const QString kChangedText;       // "修改成功"
  static const QString kBadAgeText;        // "请设置正确年龄"
  static const QString kLoggedOutText;     // "注销成功"
  static const QString kLogoutFailedText;  // "注销失败"

  UserInfoViewController();
  ~UserInfoViewController() override;

  // The interface's actions.
  void didSelectRow(int row);
  void changeHeaderImage();
  void changeSex();
  void changeIncome();
  void changeBinding();
  void logoutAction();
  void backAction();
  // The photo source chosen (1 camera, 2 photo library).
  void showAsType(int type);
  void bindingWithQQ();
  void bindingWithSina();

  // Re-reads the record into the views (updateUserInfo).
  void updateUserInfo();

  Label* phoneLabel() const { return m_phoneLabel; }
  ImageView* headerImageview() const { return m_headerImageview; }
  TextField* nicknameTextField() const { return m_nickname; }
  Label* sexLabel() const { return m_sexLabel; }
  TextField* ageTextField() const { return m_age; }
  TextField* jobTextField() const { return m_job; }
  Label* incomeLabel() const { return m_incomeLabel; }
  TextField* emailTextField() const { return m_email; }
  TextField* qqTextField() const { return m_qq; }
  ImageView* bindingLog() const { return m_bindingLog; }
  Label* boundTitle() const { return m_boundTitle; }
  Label* progressLabel() const { return m_progressLabel; }
  Button* logoutBtn() const { return m_logoutBtn; }
  FavoriteTypesView* favoriteTypes() const { return m_favorites; }
  View* cellBackground(int row) const { return m_rows.value(row); }
  QStringList userOldFavorite() const { return m_userOldFavorite; }

 protected:
  void viewDidLoad() override;

 private:
  void initializeViews();
  void buildRows();
  View* addRow(int row, const QString& title);
  TextField* addRowField(int row, const QString& title);
  Label* addRowValue(int row, const QString& title);
  void updateOtherAccountLOG();
  void updateSex();
  void updateUserInfoCompleteProgress();
  void updateUserInfoafterBingPhone();
  void bindingWithToken(const QString& token, int type);
  void bindingWith(int type);
  void uploadHead(const QByteArray& jpeg);
  void dismissKey();
  QList<TextField*> textFields() const;

  ScrollView* m_scroll = nullptr;
  QList<View*> m_rows;
  QList<Label*> m_rowTitles;
  Label* m_phoneLabel = nullptr;
  ImageView* m_headerImageview = nullptr;
  TextField* m_nickname = nullptr;
  Label* m_sexLabel = nullptr;
  TextField* m_age = nullptr;
  TextField* m_job = nullptr;
  Label* m_incomeLabel = nullptr;
  TextField* m_email = nullptr;
  TextField* m_qq = nullptr;
  ImageView* m_bindingLog = nullptr;
  Label* m_boundTitle = nullptr;
  Label* m_progressLabel = nullptr;
  Button* m_logoutBtn = nullptr;
  FavoriteTypesView* m_favorites = nullptr;
  QStringList m_userOldFavorite;
  QPointer<PhotoTakeHelper> m_photoHelper;
};
