/*
 * Builds the about screen as a table. Its header holds the version label and a white rounded box
 * with the service description, and its rows come from the static rows() list. The controller is
 * its own data source: cellForRow fills the titles and, for two rows, details from
 * OfficialSettings. didSelectRow passes the row's Row value to perform, which opens the matching
 * action. The on-screen order is the order of rows(), so a new row needs an entry there and a case
 * in perform.
 */
#include "community/AboutUsTableViewController.h"

#include "community/BigThingsViewController.h"
#include "community/CommunityLog.h"
#include "core/model/FLClient.h"
#include "core/net/OfficialSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "sharing/AboutShare.h"

namespace {
namespace st {
constexpr double kVersionTop = 16;
constexpr double kVersionHeight = 24;
constexpr double kVersionFont = 16;
constexpr double kBoxInset = 12;
constexpr double kBoxTop = 48;
constexpr double kBoxPadding = 10;
constexpr double kBoxRadius = 5;
constexpr double kContentFont = 13;
constexpr double kRowHeight = 46;
constexpr double kRowFont = 15;
constexpr double kDetailWidth = 150;
constexpr double kHeaderGap = 12;
}  // namespace st

// Button title used by the failure alert in perform.
const QString kConfirm = QStringLiteral("确定");

// A plain row: a title on the left, an optional right-aligned detail, and a thin separator along
// the bottom.
class AboutRowCell : public TableViewCell {
 public:
  static constexpr char kIdentifier[] = "kAboutRowCellIdentify";
  AboutRowCell() : TableViewCell(kIdentifier) {
    setBackgroundColor(Qt::white);
    title = new Label;
    title->setFont(Fonts::system(st::kRowFont));
    title->setTextColor(UIColorHexBinary::darkTextGrayColor());
    contentView()->addSubview(title);
    detail = new Label;
    detail->setFont(Fonts::system(st::kContentFont));
    detail->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
    detail->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contentView()->addSubview(detail);
    line = new View;
    line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
    contentView()->addSubview(line);
  }
  void layoutSubviews() override {
    TableViewCell::layoutSubviews();
    const QRectF b = contentView()->bounds();
    // The title starts 16 in from the left and takes half the width. The detail is 150 wide and
    // ends 16 from the right edge.
    title->setFrame(QRectF(st::kBoxInset + 4, 0, b.width() / 2, b.height()));
    detail->setFrame(
        QRectF(b.width() - st::kBoxInset - st::kDetailWidth - 4, 0, st::kDetailWidth, b.height()));
    // A 0.5-point separator along the bottom, starting at the box inset and running to the right
    // edge.
    line->setFrame(QRectF(st::kBoxInset, b.height() - 0.5, b.width() - st::kBoxInset, 0.5));
  }
  Label* title;
  Label* detail;
  View* line;
};
}  // namespace

const QString AboutUsTableViewController::kDescription = QStringLiteral(
    "蕨光灯(FernLight)是一款看广告摇手机免费中大奖的休闲娱乐APP，安装后每天轻轻摇一摇，就有很大机"
    "会获得由商家提供的手机话费、定制版礼品、实物奖品、购物劵、免费大餐、游戏道具、摇币甚至现金礼包"
    "等"
    "各种大奖！");

const QList<AboutUsTableViewController::RowInfo>& AboutUsTableViewController::rows() {
  // The index in this list is the table row index; numberOfRows, cellForRow and didSelectRow all
  // read it.
  static const QList<RowInfo> list{
      {Row::SinaWeibo, "关注新浪微博"}, {Row::WeiXin, "关注官方微信"}, {Row::WebSite, "官方网站"},
      {Row::CallServers, "客服热线"},   {Row::Feedback, "意见反馈"},   {Row::QGroup, "官方QQ群"},
      {Row::BigThings, "大事记"},
  };
  return list;
}

void AboutUsTableViewController::viewDidLoad() {
  setTitle(QStringLiteral("关于"));
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  setViewShouldUpdateWithGlobalColor(true);
  const QRectF b = view()->bounds();

  auto* header = new View;
  m_version = new Label(QRectF(0, st::kVersionTop, b.width(), st::kVersionHeight));
  m_version->setFont(Fonts::system(st::kVersionFont));
  m_version->setTextColor(Qt::white);
  m_version->setTextAlignment(Qt::AlignCenter);
  m_version->setText(QStringLiteral("v%1").arg(FLClient::getAppVersion()));
  header->addSubview(m_version);

  const double boxWidth = b.width() - 2 * st::kBoxInset;
  m_content = new Label;
  m_content->setFont(Fonts::system(st::kContentFont));
  m_content->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_content->setNumberOfLines(0);
  m_content->setText(kDescription);
  const double textWidth = boxWidth - 2 * st::kBoxPadding;
  // The text height is measured at the box's inner width with a 1000-point cap. The box then adds
  // 10 above and below, and the header ends 12 below the box. With a 100-point text, the box runs
  // from 48 to 168 and the header is 180 tall.
  const double textHeight = m_content->sizeThatFits(QSizeF(textWidth, 1000)).height();
  m_contentView =
      new View(QRectF(st::kBoxInset, st::kBoxTop, boxWidth, textHeight + 2 * st::kBoxPadding));
  m_contentView->setBackgroundColor(Qt::white);
  m_contentView->setCornerRadius(st::kBoxRadius);
  m_content->setFrame(QRectF(st::kBoxPadding, st::kBoxPadding, textWidth, textHeight));
  m_contentView->addSubview(m_content);
  header->addSubview(m_contentView);
  header->setFrame(QRectF(0, 0, b.width(), m_contentView->frame().bottom() + st::kHeaderGap));

  m_table = new TableView(QRectF(0, 0, b.width(), b.height()));
  // Transparent, so the view shows through around the white box and rows.
  m_table->setBackgroundColor(Qt::transparent);
  m_table->setDataSource(this);
  // Registered before the reloadData at the end, so dequeueReusableCell can make AboutRowCell
  // instances.
  m_table->registerCell(AboutRowCell::kIdentifier, [] { return new AboutRowCell; });
  m_table->setTableHeaderView(header);
  view()->addSubview(m_table);
  m_table->reloadData();
}

int AboutUsTableViewController::numberOfRows(TableView*, int) {
  return int(rows().size());
}

double AboutUsTableViewController::heightForRow(TableView*, const IndexPath&) {
  return st::kRowHeight;
}

TableViewCell* AboutUsTableViewController::cellForRow(TableView* table,
                                                      const IndexPath& indexPath) {
  // The cast holds because only AboutRowCell is registered under this identifier.
  auto* cell = static_cast<AboutRowCell*>(table->dequeueReusableCell(AboutRowCell::kIdentifier));
  const RowInfo& info = rows().at(indexPath.row);
  cell->title->setText(info.title);
  const OfficialSettings& official = OfficialSettings::shared();
  // The detail is empty for every row except the hotline and the QQ group, so a reused cell never
  // keeps an old detail.
  QString detail;
  if (info.row == Row::CallServers) detail = official.hotline;
  if (info.row == Row::QGroup) detail = official.qqGroup;
  cell->detail->setText(detail);
  return cell;
}

void AboutUsTableViewController::didSelectRow(TableView*, const IndexPath& indexPath) {
  // Rows outside rows() are ignored.
  if (indexPath.row >= 0 && indexPath.row < rows().size()) perform(rows().at(indexPath.row).row);
}

QString AboutUsTableViewController::groupCardUrl(const QString& group, const QString& key) {
  // The group number fills %1 and the key fills %2 of the card link.
  return QStringLiteral(
             "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=%1&key=%2&card_type="
             "group&source=external")
      .arg(group, key);
}

bool AboutUsTableViewController::joinGroup(const QString& group, const QString& key) {
  return FLClient::openUrlWithSafair(groupCardUrl(group, key));
}

void AboutUsTableViewController::perform(Row row) {
  const OfficialSettings& official = OfficialSettings::shared();
  switch (row) {
    case Row::SinaWeibo:
      AboutShare::addFallowToSina();
      break;
    case Row::Feedback:
      // Opened by storyboard name and identifier; CommunityScreens registers this pair.
      UIViewControllerFLNavBar::pushCtrWithStoryboardName(
          this, QStringLiteral("Feedback"), QStringLiteral("FeedBackTableViewController"));
      break;
    case Row::WeiXin: {
      const QString account = official.wechatAccount;
      FLAlertView::showAlertTitle(
          QString(), QStringLiteral("关注蕨光灯官方微信号\n%1").arg(account),
          {QStringLiteral("取消"), QStringLiteral("复制微信号")}, [account](int index) {
            // Index 1 is the copy button; cancel does nothing.
            if (index != 1) return;
            Pasteboard::setString(account);
            // A confirmation that removes itself after 2 seconds.
            FLAlertView::autoRemoveAlert(QString(), QStringLiteral("复制成功"), 2.0);
          });
      break;
    }
    case Row::WebSite:
      FLClient::openUrlWithSafair(official.website);
      break;
    case Row::CallServers:
      FLClient::callPhone(official.hotline);
      break;
    case Row::QGroup:
      // A link the system cannot open shows a failure alert.
      if (!joinGroup(official.qqGroup, official.qqGroupKey))
        FLAlertView::showAlertTitle(QString(), QStringLiteral("添加群失败！"), {kConfirm});
      break;
    case Row::BigThings:
      // Pushed only when the screen sits in a navigation controller.
      if (NavigationController* nav = navigationController())
        nav->pushViewController(new BigThingsViewController, true);
      break;
  }
}
