/*
 * Builds the mode's title view and opens the ad type chooser from its button. The chooser is made
 * once and re-marked with the current type at each showing. Each callback holds a guarded pointer
 * to this object, so a call that comes after it is gone does nothing.
 */
#include "home/HomeCollectionTitle.h"

#include "home/ADTypeChosePopView.h"
#include "home/HomeTitleView.h"
#include "home/MyCollectView.h"
#include "platform/ui/ViewController.h"

HomeCollectionTitle::HomeCollectionTitle(QObject* parent) : QObject(parent) {}

HomeCollectionTitle::~HomeCollectionTitle() {
  // The chooser is kept between showings; it may be on the front window now.
  delete m_chooser;
}

void HomeCollectionTitle::install(NavigationItem* item, bool collectionMode) {
  m_titleView = collectionMode ? new MyCollectView : new HomeTitleView;
  QPointer<HomeCollectionTitle> self(this);
  m_titleView->showADTypeList = [self] {
    if (self) self->showADSort();
  };
  item->setTitleView(m_titleView);
}

void HomeCollectionTitle::showADSort() {
  // A chooser freed elsewhere turns the guarded pointer null, so the next showing makes a new one.
  if (!m_chooser) {
    m_chooser = new ADTypeChosePopView;
    QPointer<HomeCollectionTitle> self(this);
    m_chooser->choseTypeBlock = [self](const QString& type) {
      if (self && self->typeChosen) self->typeChosen(type);
    };
  }
  // Without a currentType hook, an empty id is marked.
  m_chooser->setChoseType(currentType ? currentType() : QString());
  m_chooser->show();
}
