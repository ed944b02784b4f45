#include "community/WPIntegralWallViewController.h"

#include "community/CommunityLog.h"
#include "community/OfferWallAddress.h"
#include "community/OfficialSettings.h"
#include "core/model/FLClient.h"
#include "core/net/ServerSettings.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kInset = 20;
constexpr double kNoteTop = 120;
constexpr double kNoteHeight = 80;
constexpr double kFont = 15;
constexpr double kButtonGap = 20;
constexpr double kButtonHeight = 44;
constexpr double kRadius = 5;
}  // namespace st
}  // namespace

const QString WPIntegralWallViewController::kOpenedText =
    QStringLiteral("免费赚摇币页面已在浏览器中打开");
const QString WPIntegralWallViewController::kFailedText = QStringLiteral("页面打开失败");

QString WPIntegralWallViewController::wpRequestUrl() {
  // No base of its own: the app's server serves the page (the sandbox does).
  QString base = OfficialSettings::shared().offerWallBase;
  if (base.isEmpty()) base = ServerSettings::shared().baseURL();
  while (base.endsWith(QLatin1Char('/')))
    base.chop(1);
  return OfferWallAddress::current().url(base);
}

void WPIntegralWallViewController::viewDidLoad() {
  setTitle(QStringLiteral("免费赚摇币"));
  setNavigationBarShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const double w = view()->bounds().width();
  m_note = new Label(QRectF(st::kInset, st::kNoteTop, w - 2 * st::kInset, st::kNoteHeight));
  m_note->setNumberOfLines(0);
  m_note->setTextAlignment(Qt::AlignCenter);
  m_note->setFont(Fonts::system(st::kFont));
  m_note->setTextColor(UIColorHexBinary::darkTextGrayColor());
  view()->addSubview(m_note);
  m_again = new Button(QRectF(st::kInset, m_note->frame().bottom() + st::kButtonGap,
                              w - 2 * st::kInset, st::kButtonHeight));
  m_again->setTitle(QStringLiteral("重新打开"));
  m_again->setTitleColor(Qt::white);
  m_again->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_again->setCornerRadius(st::kRadius);
  QPointer<WPIntegralWallViewController> self(this);
  m_again->addAction([self](Button*) {
    if (self) self->openPage();
  });
  view()->addSubview(m_again);
  // The address is built once, from the values of this moment.
  m_url = wpRequestUrl();
  openPage();
}

bool WPIntegralWallViewController::openPage() {
  const bool opened = FLClient::openUrlWithSafair(m_url);
  if (!opened) qCWarning(lcCommunity) << "offer wall page could not be opened";
  m_note->setText(opened ? kOpenedText : kFailedText);
  return opened;
}
