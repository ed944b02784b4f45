#pragma once

#include <QPointer>
#include <QString>

#include "core/ui/BaseViewController.h"

class Button;
class FavoriteTypesView;
class ImageView;
#include "usercentre/PhotoTakeHelper.h"
class TextField;

// Profile completion, where a registration ends ("UserInfo" /
// "PerfectUserInfoViewController", pushed in the sign-in flow): head image,
// nickname, sex and favourite ad types in one go, or "跳过>" to close the
// flow unsaved. The head image is uploaded right after the pick; the rest is
// saved by the confirm button, which then closes the flow.
class PerfectUserInfoViewController : public BaseViewController {
  Q_OBJECT
 public:
  PerfectUserInfoViewController();
  ~PerfectUserInfoViewController() override;

  void changeHeader();
  void sexSelecteAction(Button* sender);
  void perfectAction();
  // Closes the sign-in flow that holds the screen.
  void backAction();

  QString sex() const { return m_sex; }
  ImageView* headerImageView() const { return m_headerImageView; }
  TextField* nicknameTextField() const { return m_nickname; }
  Button* boyBtn() const { return m_boyBtn; }
  Button* girlBtn() const { return m_girlBtn; }
  Button* perfectBtn() const { return m_perfectBtn; }
  Button* skipBtn() const { return m_skipBtn; }
  FavoriteTypesView* favoriteTypes() const { return m_favorites; }
  PhotoTakeHelper* photoHelper() const { return m_photoHelper; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void initializeViews();
  Button* addSexButton(const QRectF& frame, const QString& title, int tag);
  void uploadHead(const QByteArray& jpeg);

  ImageView* m_headerImageView = nullptr;
  TextField* m_nickname = nullptr;
  Button* m_boyBtn = nullptr;
  Button* m_girlBtn = nullptr;
  Button* m_perfectBtn = nullptr;
  Button* m_skipBtn = nullptr;
  FavoriteTypesView* m_favorites = nullptr;
  QString m_sex = QStringLiteral("0");
  QPointer<PhotoTakeHelper> m_photoHelper;
};
