/*
 * Table cell for a seller's ad detail. A rounded card holds an optional row of three counts
 * (browse, shake, coin) and a row of four actions: phone, address, WeChat and website.
 * layoutSubviews places everything from the card's width and whether counts are shown. Each action
 * opens an alert or pop-up and works from the phone number, address, WeChat number or URL held by
 * the cell. Addresses are turned into map URLs by a geocoder function shared by every cell, and
 * without one, opening the map only shows an alert.
 */
#include "home/AdvDetailTableViewCell.h"

#include <QPointer>
#include <QUrl>

#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/SellerLinkPhonesView.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"

namespace st {
constexpr double kInset = 8;
constexpr double kCorner = 5;
constexpr double kCountsHeight = 60;
constexpr double kActionsHeight = 61;
constexpr double kIcon = 28;
constexpr double kCaptionFont = 12;
constexpr double kCountFont = 16;
constexpr double kDimmed = 0.4;
}  // namespace st

const QString AdvDetailTableViewCell::kReuseIdentifier =
    QStringLiteral("kAdvDetailTableViewCellIdentify");

namespace {
// A function-local static, so one geocoder serves every cell and setGeocoder replaces it for all
// of them.
AdvDetailTableViewCell::Geocoder& geocoder() {
  static AdvDetailTableViewCell::Geocoder g;
  return g;
}
const QString kNoGeocoderText = QStringLiteral("本机没有地图服务,无法定位该地址");
}  // namespace

void AdvDetailTableViewCell::setGeocoder(Geocoder g) {
  geocoder() = std::move(g);
}

AdvDetailTableViewCell::AdvDetailTableViewCell() : TableViewCell(kReuseIdentifier) {
  setBackgroundColor(UIColorHexBinary::groupTableBackgroundColor());
  m_contentBackground = new View;
  m_contentBackground->setBackgroundColor(Qt::white);
  m_contentBackground->setCornerRadius(st::kCorner);
  m_contentBackground->setClipsToBounds(true);
  contentView()->addSubview(m_contentBackground);

  m_countsRow = new View;
  m_contentBackground->addSubview(m_countsRow);
  // Each count is a box with a value label first and a caption second; layoutSubviews relies on
  // that order.
  auto count = [this](const QString& caption) {
    auto* value = new Label;
    value->setFont(Fonts::boldSystem(st::kCountFont));
    value->setTextColor(UIColorHexBinary::defineRedColor());
    value->setTextAlignment(Qt::AlignCenter);
    auto* cap = new Label;
    cap->setText(caption);
    cap->setFont(Fonts::system(st::kCaptionFont));
    cap->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
    cap->setTextAlignment(Qt::AlignCenter);
    cap->setTag(1);
    auto* box = new View;
    box->addSubview(value);
    box->addSubview(cap);
    m_countsRow->addSubview(box);
    return value;
  };
  m_browse = count(QStringLiteral("浏览"));
  m_shake = count(QStringLiteral("摇奖"));
  m_coin = count(QStringLiteral("摇币"));

  m_phone = makeAction(QStringLiteral("电话"), QStringLiteral("prize_call"), &m_phoneLabel);
  m_addressBtn =
      makeAction(QStringLiteral("地址"), QStringLiteral("detail_address"), &m_addressLabel);
  m_weiChat = makeAction(QStringLiteral("微信"), QStringLiteral("detail_wechat"), &m_weiChatLabel);
  m_guanwang = makeAction(QStringLiteral("官网"), QStringLiteral("detail_web"), &m_guanwangLabel);
  QPointer<AdvDetailTableViewCell> self(this);
  m_phone->addAction([this](Button*) { callPhonePressed(); });
  m_addressBtn->addAction([this](Button*) { addressedPressed(); });
  m_weiChat->addAction([this](Button*) { weiChatAction(); });
  m_guanwang->addAction([this](Button*) { urlAction(); });
  // Empty values dim the WeChat and website actions until real data arrives.
  setWeiChatNumber(QString());
  setOpendUrl(QString());
}

// The button and caption are both direct children of the card and are placed separately. The
// caption is passed back through the out-pointer.
Button* AdvDetailTableViewCell::makeAction(const QString& caption, const QString& image,
                                           Label** label) {
  auto* button = new Button;
  button->setImage(Image::named(image));
  auto* cap = new Label;
  cap->setText(caption);
  cap->setFont(Fonts::system(st::kCaptionFont));
  cap->setTextColor(UIColorHexBinary::darkTextGrayColor());
  cap->setTextAlignment(Qt::AlignCenter);
  m_contentBackground->addSubview(button);
  m_contentBackground->addSubview(cap);
  *label = cap;
  return button;
}

void AdvDetailTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  // The card is inset 8 points at the left, top and right, with no inset at the bottom.
  const QRectF card = contentView()->bounds().adjusted(st::kInset, st::kInset, -st::kInset, 0);
  m_contentBackground->setFrame(card);
  const double w = card.width();
  m_countsRow->setHidden(!m_showsCounts);
  double top = 0;
  if (m_showsCounts) {
    m_countsRow->setFrame(QRectF(0, 0, w, st::kCountsHeight));
    const auto boxes = m_countsRow->subviews();
    for (int i = 0; i < boxes.size(); ++i) {
      View* box = boxes[i];
      // Each box is a third of the card. A 300-point card gives boxes at 0, 100 and 200, each 100
      // wide.
      box->setFrame(QRectF(i * w / 3, 8, w / 3, st::kCountsHeight - 8));
      const auto parts = box->subviews();
      parts[0]->setFrame(QRectF(0, 4, w / 3, 22));
      parts[1]->setFrame(QRectF(0, 28, w / 3, 16));
    }
    // The action row starts under the counts when they are shown, otherwise at the top of the
    // card.
    top = st::kCountsHeight;
  }
  const Button* buttons[] = {m_phone, m_addressBtn, m_weiChat, m_guanwang};
  Label* labels[] = {m_phoneLabel, m_addressLabel, m_weiChatLabel, m_guanwangLabel};
  for (int i = 0; i < 4; ++i) {
    // Action columns are centred at quarters of the width. For w = 300 the centres are 37.5,
    // 112.5, 187.5 and 262.5, each with a 44-point button and a 75-point caption below it.
    const double cx = (i + 0.5) * w / 4;
    const_cast<Button*>(buttons[i])->setFrame(QRectF(cx - 22, top + 6, 44, st::kIcon + 6));
    labels[i]->setFrame(QRectF(cx - w / 8, top + 6 + st::kIcon + 6, w / 4, 16));
  }
  (void)st::kActionsHeight;
}

void AdvDetailTableViewCell::setShowsCounts(bool shows) {
  m_showsCounts = shows;
  // Visibility and the action row's offset are decided in layoutSubviews, so a relayout is
  // requested.
  setNeedsLayout();
}

void AdvDetailTableViewCell::setCounts(const QString& browse, const QString& shake,
                                       const QString& coin) {
  m_browse->setText(browse);
  m_shake->setText(shake);
  m_coin->setText(coin);
}

void AdvDetailTableViewCell::setWeiChatNumber(const QString& number) {
  m_weiChatNumber = number;
  // An empty number dims the action to 0.4 but leaves it tappable; weiChatAction then explains
  // that there is none.
  const double alpha = number.isEmpty() ? st::kDimmed : 1.0;
  m_weiChat->setAlpha(alpha);
  m_weiChatLabel->setAlpha(alpha);
}

void AdvDetailTableViewCell::setOpendUrl(const QString& url) {
  m_opendUrl = url;
  const double alpha = url.isEmpty() ? st::kDimmed : 1.0;
  m_guanwang->setAlpha(alpha);
  m_guanwangLabel->setAlpha(alpha);
}

void AdvDetailTableViewCell::callPhonePressed() {
  // A new pop-up for each showing: the front window owns and frees it.
  auto* phones = new SellerLinkPhonesView;
  phones->setSellerPhone(m_phoneNumber);
  phones->show();
}

void AdvDetailTableViewCell::addressedPressed() {
  QPointer<AdvDetailTableViewCell> self(this);
  // The address is copied, so the alert acts on the address held at the time of the tap.
  const QString address = m_address;
  FLAlertView* alert = FLAlertView::showAlertTitle(
      QStringLiteral("详细地址"), QStringLiteral("商家地址:%1").arg(address),
      {QStringLiteral("复制位置"), QStringLiteral("打开地图")}, [self, address](int index) {
        if (!self) return;
        // Button 0 copies the address and button 1 opens the map.
        if (index == 1)
          self->openMap();
        else if (index == 0)
          Pasteboard::setString(address);
      });
  if (alert) alert->addSingleRecognizer();
}

void AdvDetailTableViewCell::openMap() {
  ProgressHUD::show();
  // The completion captures nothing from the cell, so it can run after the cell is reused or
  // destroyed.
  auto done = [](const QString& mapUrl, const QString& error) {
    ProgressHUD::dismiss();
    // An empty URL without an error is treated like a missing geocoder and shows the default text.
    if (!error.isEmpty() || mapUrl.isEmpty()) {
      FLAlertView::showAlertTitle(QString(), error.isEmpty() ? kNoGeocoderText : error,
                                  {QStringLiteral("取消")});
      return;
    }
    UrlOpener::open(QUrl(mapUrl));
  };
  // With no geocoder installed, done runs at once, so the HUD is shown and dismissed straight
  // away.
  if (geocoder())
    geocoder()(m_address, done);
  else
    done(QString(), kNoGeocoderText);
}

void AdvDetailTableViewCell::weiChatAction() {
  if (m_weiChatNumber.isEmpty()) {
    FLAlertView::showAlertTitle(QString(), QStringLiteral("该商家暂时未提供微信公众账号！"),
                                {QStringLiteral("确定")});
    return;
  }
  const QString number = m_weiChatNumber;
  FLAlertView::showAlertTitle(
      QStringLiteral("微信公众号"), QStringLiteral("商家微信公众号:%1\n点击确定复制!").arg(number),
      {QStringLiteral("确定"), QStringLiteral("取消")}, [number](int index) {
        // Only the first button, "确定", copies the number.
        if (index == 0) Pasteboard::setString(number);
      });
}

void AdvDetailTableViewCell::urlAction() {
  if (m_opendUrl.isEmpty()) {
    FLAlertView::showAlertTitle(QString(), QStringLiteral("该商家暂时未提供官方网站链接！"),
                                {QStringLiteral("确定")});
    return;
  }
  const QString url = m_opendUrl;
  FLAlertView* alert = FLAlertView::showAlertTitle(
      QStringLiteral("官方链接"),
      QStringLiteral("商家官方链接:%1\n点击确定在浏览器中打开!").arg(url),
      {QStringLiteral("复制"), QStringLiteral("打开")}, [url](int index) {
        if (index == 0) {
          Pasteboard::setString(url);
        } else if (index == 1) {
          // Spaces and Chinese characters are percent-escaped; the opener
          // takes web pages only.
          UrlOpener::open(QUrl::fromEncoded(QUrl::toPercentEncoding(url, "!#$&'()*+,/:;=?@[]~%")));
        }
      });
  if (alert) alert->addSingleRecognizer();
}
