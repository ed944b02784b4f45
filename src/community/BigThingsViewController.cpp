/*
 * Shows the company timeline one year at a time: three year buttons across the top, and below them
 * a white rounded box that holds the table and a hidden message label. Choosing a button dims the
 * previous one, clears the list and asks AboutUsModel for page 0 of that year. The reply either
 * appends its items and reloads, or shows the error text. m_oldButton holds the chosen button, and
 * selectedYear reads it to decide which year a reply must match.
 */
#include "community/BigThingsViewController.h"

#include "community/AboutUsTableViewCell.h"
#include "community/CommunityLog.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"

namespace {
namespace st {
constexpr double kInset = 10;
constexpr double kYearTop = 12;
constexpr QSizeF kYear{90, 36};
constexpr double kYearFont = 17;
constexpr double kYearRadius = 18;
constexpr double kContentTop = 60;
constexpr double kContentRadius = 5;
constexpr double kAlertHeight = 60;
}  // namespace st
}  // namespace

const QString BigThingsViewController::kEmptyText = QStringLiteral("暂无事记!");

void BigThingsViewController::viewDidLoad() {
  setTitle(QStringLiteral("大事记"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  const QRectF b = view()->bounds();

  // The box starts 60 from the top, below the year buttons (12 + 36 = 48), and stops 10 above the
  // bottom.
  m_contentView = new View(QRectF(st::kInset, st::kContentTop, b.width() - 2 * st::kInset,
                                  b.height() - st::kContentTop - st::kInset));
  m_contentView->setCornerRadius(st::kContentRadius);
  m_contentView->setMasksToBounds(true);
  m_contentView->setBackgroundColor(Qt::white);
  view()->addSubview(m_contentView);
  m_table = new TableView(m_contentView->bounds());
  m_table->setDataSource(this);
  m_table->registerCell(AboutUsTableViewCell::kIdentifier, [] { return new AboutUsTableViewCell; });
  m_contentView->addSubview(m_table);
  m_alertText =
      new Label(QRectF(0, st::kAlertHeight, m_contentView->bounds().width(), st::kAlertHeight));
  m_alertText->setTextAlignment(Qt::AlignCenter);
  m_alertText->setNumberOfLines(0);
  m_alertText->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  m_alertText->setHidden(true);
  m_contentView->addSubview(m_alertText);

  const QStringList years{"2014", "2015", "2016"};
  // Equal gaps go before, between and after the buttons. On a 375-point width, (375 - 3 * 90) / 4
  // = 26.25, so the buttons start at 26.25, 142.5 and 258.75.
  const double gap = (b.width() - years.size() * st::kYear.width()) / (years.size() + 1);
  for (int i = 0; i < years.size(); ++i) {
    auto* button =
        new Button(QRectF(QPointF(gap + i * (st::kYear.width() + gap), st::kYearTop), st::kYear));
    button->setTitle(years[i]);
    button->setTitleColor(UIColorHexBinary::defineGlobalColor());
    button->setFont(Fonts::system(st::kYearFont));
    button->setBackgroundColor(Qt::white);
    button->setCornerRadius(st::kYearRadius);
    view()->addSubview(button);
    m_years << YearButton{button, years[i]};
  }

  // No button is chosen yet, so 2014 and 2016 are dimmed directly and selecting 2015 loads its
  // milestones. restoreButton on the null m_oldButton does nothing.
  m_oldButton = nullptr;
  restoreButton(yearButton("2014"));
  restoreButton(yearButton("2016"));
  selectedWithButton(yearButton("2015"));
  QPointer<BigThingsViewController> self(this);
  // Actions are attached only after the first selection, so that selection runs once, from here.
  for (const YearButton& year : m_years)
    year.button->addAction([self](Button* pressed) {
      if (self) self->selectedWithButton(pressed);
    });
}

Button* BigThingsViewController::yearButton(const QString& year) const {
  for (const YearButton& y : m_years)
    if (y.year == year) return y.button;
  return nullptr;
}

QString BigThingsViewController::selectedYear() const {
  // Returns the year of the chosen button, or an empty string before any choice.
  for (const YearButton& y : m_years)
    if (y.button == m_oldButton) return y.year;
  return QString();
}

void BigThingsViewController::restoreButton(Button* button) {
  if (!button) return;
  // Restoring here means dimming: 70% alpha and 80% scale over 0.25 seconds.
  View::animate(kDimDuration, [button] {
    button->setAlpha(kDimAlpha);
    button->setTransform(QTransform::fromScale(kDimScale, kDimScale));
  });
}

void BigThingsViewController::selectedWithButton(Button* button) {
  // Pressing the chosen year again does nothing, so the list is not reloaded.
  if (!button || button == m_oldButton) return;
  restoreButton(m_oldButton);
  m_oldButton = button;
  // The list is emptied and the table reloaded before the request, so the old year never shows
  // under the new one.
  m_currentPage = 0;
  m_dataSource.clear();
  m_table->reloadData();
  getDataWithYear(selectedYear(), 0);
  View::animate(kDimDuration, [button] {
    button->setAlpha(1.0);
    button->setTransform(QTransform());
  });
}

void BigThingsViewController::getDataWithYear(const QString& year, int page) {
  ProgressHUD::show();
  m_alertText->setHidden(true);
  QPointer<BigThingsViewController> self(this);
  AboutUsModel::getBigThings(
      year, page,
      [self, year](const AboutUsBigThingsPage& news, const QString& msg, ResultStatus status) {
        // The HUD goes away on every reply, even one that is dropped.
        ProgressHUD::dismiss();
        // Gone, or another year chosen since: the reply is dropped.
        if (!self || self->selectedYear() != year) return;
        if (status) {
          self->setDataWith(news);
          return;
        }
        self->showAlertText(msg);
        FLAlertView::showAlertTitle(QString(), msg, {QStringLiteral("确定")});
      });
}

void BigThingsViewController::setDataWith(const AboutUsBigThingsPage& news) {
  m_currentPage = news.currpage;
  // Items are appended, so further pages add to what is shown. Only selectedWithButton clears the
  // list.
  m_dataSource << news.items;
  // If the list is still empty after appending, the year has no milestones at all.
  if (m_dataSource.isEmpty()) showAlertText(kEmptyText);
  m_table->reloadData();
}

void BigThingsViewController::showAlertText(const QString& text) {
  m_alertText->setText(text);
  m_alertText->setHidden(false);
}

int BigThingsViewController::numberOfRows(TableView*, int) {
  return int(m_dataSource.size());
}

double BigThingsViewController::heightForRow(TableView*, const IndexPath&) {
  return kRowHeight;
}

TableViewCell* BigThingsViewController::cellForRow(TableView* table, const IndexPath& indexPath) {
  auto* cell = static_cast<AboutUsTableViewCell*>(
      table->dequeueReusableCell(AboutUsTableViewCell::kIdentifier));
  const AboutUsBigThingItem& item = m_dataSource.at(indexPath.row);
  cell->month()->setText(QStringLiteral("%1月").arg(item.issuetime()));
  cell->content()->setText(item.news());
  return cell;
}
