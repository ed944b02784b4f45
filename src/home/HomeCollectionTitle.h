#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class ADTypeChosePopView;
class HomeTitleView;
class NavigationItem;

// The home list's title: the title view of the mode ("摇一摇", or "我的收藏"
// for the collected ads) whose button opens the ad type chooser. The chooser
// is kept between showings.
class HomeCollectionTitle : public QObject {
  Q_OBJECT
 public:
  explicit HomeCollectionTitle(QObject* parent);
  ~HomeCollectionTitle() override;

  // What the chooser's pick runs, with the chosen type id.
  std::function<void(const QString& typeId)> typeChosen;
  // The type the chooser marks as chosen when it opens.
  std::function<QString()> currentType;

  // Makes the title view of the mode and puts it in `item`.
  void install(NavigationItem* item, bool collectionMode);
  void showADSort();

  HomeTitleView* titleView() const { return m_titleView; }
  ADTypeChosePopView* chooser() const { return m_chooser.data(); }

 private:
  HomeTitleView* m_titleView = nullptr;
  // Kept between showings; the front window frees it if it goes first.
  QPointer<ADTypeChosePopView> m_chooser;
};
