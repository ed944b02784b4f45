/*
 * Declares the timeline screen: its year switching, paged loading and table data source, with
 * accessors that expose the chosen button, the data and the labels.
 */
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "api/AboutUsModel.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

class Label;

// The company timeline ("大事记"): the milestones of one year at a time,
// chosen with three year buttons; 2015 is chosen when it opens.
class BigThingsViewController : public BaseViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 88;
  // Unchosen year buttons are drawn at this alpha and scale, animated over kDimDuration seconds.
  static constexpr double kDimAlpha = 0.7;
  static constexpr double kDimScale = 0.8;
  static constexpr double kDimDuration = 0.25;
  static const QString kEmptyText;  // "暂无事记!"

  void selectedWithButton(Button* button);
  void restoreButton(Button* button);
  void getDataWithYear(const QString& year, int page);
  void setDataWith(const AboutUsBigThingsPage& news);
  void showAlertText(const QString& text);

  Button* yearButton(const QString& year) const;
  Button* selectedButton() const { return m_oldButton; }
  QString selectedYear() const;
  const QList<AboutUsBigThingItem>& dataSource() const { return m_dataSource; }
  int currentPage() const { return m_currentPage; }
  Label* alertText() const { return m_alertText; }
  TableView* tableView() const { return m_table; }

  int numberOfRows(TableView*, int) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;

 protected:
  void viewDidLoad() override;

 private:
  // Pairs each year button with the year text on it; selectedYear and yearButton search these
  // pairs.
  struct YearButton {
    Button* button;
    QString year;
  };
  QList<YearButton> m_years;
  // The chosen year button. It is null before the first choice, and as a QPointer it reads null if
  // the button is destroyed.
  QPointer<Button> m_oldButton;
  // Milestones of the chosen year, grown page by page.
  QList<AboutUsBigThingItem> m_dataSource;
  int m_currentPage = 0;
  View* m_contentView = nullptr;
  TableView* m_table = nullptr;
  Label* m_alertText = nullptr;
};
