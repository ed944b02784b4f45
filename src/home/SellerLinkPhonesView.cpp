/*
 * Builds and runs the phone pop-up: the constructor lays a centred white box on a dimmed
 * full-screen layer, with two number labels and four buttons whose tags 0 to 3 feed managePhones.
 * managePhones sends each tag to copied() or call(). copied() swaps the buttons for a result
 * label, puts the number on the pasteboard and schedules dismiss(); call() hands a tel: URL to the
 * opener and alerts when it fails. Until a copy removes it, the layer's tap recognizer dismisses
 * on any point outside the box. show() resets the content and fades the box in, and dismiss()
 * fades it out once and then removes the view.
 */
#include "home/SellerLinkPhonesView.h"

#include <QUrl>

#include "core/net/OfficialSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "home/HomeLog.h"
#include "platform/MainQueue.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
namespace st {
// Box geometry in points. The layout below fits it: the second row's buttons end at y = 175, which
// leaves the same 15-point inset above the 190-point bottom.
constexpr double kBoxWidth = 270;
constexpr double kBoxHeight = 190;
constexpr double kRadius = 8;
constexpr double kDim = 0.3;
constexpr double kInset = 15;
constexpr double kLabelHeight = 22;
constexpr double kButtonHeight = 38;
constexpr double kButtonGap = 10;
constexpr double kTitleSize = 15;
constexpr double kButtonFont = 14;
}  // namespace st
}  // namespace

const QString SellerLinkPhonesView::kSellerCopiedFormat = QStringLiteral("已成功复制商家电话:\n%1");
const QString SellerLinkPhonesView::kHotlineCopiedFormat =
    QStringLiteral("已成功复制客服电话:\n%1");
const QString SellerLinkPhonesView::kCannotCallText = QStringLiteral("本机无法拨打电话");

SellerLinkPhonesView::SellerLinkPhonesView() : View(Screen::bounds()) {
  // Only the layer is dimmed: 255 * 0.3 = 76.5, which truncates to an alpha of 76.
  setBackgroundColor(QColor(0, 0, 0, int(255 * st::kDim)));
  m_hotline = OfficialSettings::shared().hotline;

  const QRectF b = bounds();
  // The box is centred in the screen bounds; on a 375 by 667 screen it sits at x = 52.5, y =
  // 238.5.
  m_backview = new View(QRectF((b.width() - st::kBoxWidth) / 2, (b.height() - st::kBoxHeight) / 2,
                               st::kBoxWidth, st::kBoxHeight));
  m_backview->setBackgroundColor(Qt::white);
  m_backview->setCornerRadius(st::kRadius);
  // Clipping keeps the content and the result label inside the rounded corners.
  m_backview->setClipsToBounds(true);
  addSubview(m_backview);

  // The inner width is 270 - 2 * 15 = 240, so each button below is (240 - 10) / 2 = 115 wide.
  const double w = st::kBoxWidth - 2 * st::kInset;
  // The content view fills the box, so hiding it hides both labels and all four buttons at once,
  // while the result label, a sibling, stays visible.
  m_contentView = new View(QRectF(0, 0, st::kBoxWidth, st::kBoxHeight));
  m_backview->addSubview(m_contentView);

  // Two rows per number: the number, then its copy and call buttons.
  const double half = (w - st::kButtonGap) / 2;
  const QStringList titles = {QStringLiteral("复制商家电话"), QStringLiteral("拨打商家电话"),
                              QStringLiteral("复制客服电话"), QStringLiteral("拨打客服电话")};
  double y = st::kInset;
  for (int row = 0; row < 2; ++row) {
    auto* number = new Label(QRectF(st::kInset, y, w, st::kLabelHeight));
    number->setFont(Fonts::system(st::kTitleSize));
    number->setTextColor(UIColorHexBinary::darkTextGrayColor());
    number->setTextAlignment(Qt::AlignCenter);
    m_contentView->addSubview(number);
    (row == 0 ? m_sellerPhoneLabel : m_hotlineLabel) = number;
    y += st::kLabelHeight + st::kButtonGap;
    for (int col = 0; col < 2; ++col) {
      // row * 2 + col gives 0 to 3 in the order of the Action enum and of the titles list, so one
      // number serves as both the title index and the action.
      const int tag = row * 2 + col;
      // Column 0 starts at x = 15 and column 1 at 15 + 115 + 10 = 140, so it ends at 255 = 270 -
      // 15.
      auto* button = new Button(
          QRectF(st::kInset + col * (half + st::kButtonGap), y, half, st::kButtonHeight));
      button->setTag(tag);
      button->setTitle(titles.at(tag));
      button->setFont(Fonts::system(st::kButtonFont));
      button->setTitleColor(Qt::white);
      button->setBackgroundColor(col == 0 ? UIColorHexBinary::defineOrangeColor()
                                          : UIColorHexBinary::defineGreenColor());
      button->setCornerRadius(4);
      // The tag is read at tap time, so managePhones gets the value set above.
      button->addAction([this](Button* sender) { managePhones(sender->tag()); });
      m_contentView->addSubview(button);
      m_buttons << button;
    }
    // The next row starts after a double gap: row 0 takes y from 15 to 105.
    y += st::kButtonHeight + 2 * st::kButtonGap;
  }
  // The hotline label is filled directly from the deployment setting. The seller label is filled
  // at the end of the constructor.
  m_hotlineLabel->setText(QStringLiteral("客服电话: ") + m_hotline);

  // The result label is as tall as the box, so its text is centred vertically; zero lines lets the
  // two-line copy message wrap.
  m_resultLabel = new Label(QRectF(st::kInset, 0, w, st::kBoxHeight));
  m_resultLabel->setFont(Fonts::system(st::kTitleSize));
  m_resultLabel->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_resultLabel->setTextAlignment(Qt::AlignCenter);
  m_resultLabel->setNumberOfLines(0);
  m_resultLabel->setHidden(true);
  m_backview->addSubview(m_resultLabel);

  m_tap = new TapGestureRecognizer([this](GestureRecognizer* r) {
    // Only a point strictly inside the box keeps the pop-up.
    const QPointF p = r->locationInView(this);
    const QRectF f = m_backview->frame();
    const bool inside =
        p.x() > f.left() && p.x() < f.right() && p.y() > f.top() && p.y() < f.bottom();
    if (!inside) dismiss();
  });
  addGestureRecognizer(m_tap);
  // The seller label shows its prefix with no number until a phone is set.
  setSellerPhone(QString());
}

// The setters change the stored numbers as well as the labels, because copy and call read the
// members when the buttons are tapped.
void SellerLinkPhonesView::setSellerPhone(const QString& phone) {
  m_sellerPhone = phone;
  m_sellerPhoneLabel->setText(QStringLiteral("商家电话: ") + phone);
}

void SellerLinkPhonesView::setHotline(const QString& hotline) {
  m_hotline = hotline;
  m_hotlineLabel->setText(QStringLiteral("客服电话: ") + hotline);
}

bool SellerLinkPhonesView::show() {
  // Each showing starts from the buttons, not from a confirmation.
  m_resultLabel->setHidden(true);
  m_contentView->setHidden(false);
  // When there is no window, it returns before any animation starts.
  if (!Application::addViewToFront(this)) return false;
  // Only the box fades in, over 0.3 s; the dimmed layer appears at once.
  m_backview->setAlpha(0);
  View::animate(kShowSeconds, [this] { m_backview->setAlpha(1); });
  return true;
}

void SellerLinkPhonesView::dismiss() {
  // The flag is never cleared, so later taps or the delayed close after a copy start no second
  // fade or removal.
  if (m_dismissing) return;
  m_dismissing = true;
  // The view leaves its superview only when the 0.5 s fade has finished.
  View::animate(
      kDismissSeconds, [this] { m_backview->setAlpha(0); },
      [this](bool) { removeFromSuperview(); });
}

void SellerLinkPhonesView::managePhones(int tag) {
  // Tags outside 0 to 3 do nothing.
  switch (tag) {
    case CopySeller:
      copied(kSellerCopiedFormat, m_sellerPhone);
      break;
    case CallSeller:
      call(m_sellerPhone);
      break;
    case CopyHotline:
      copied(kHotlineCopiedFormat, m_hotline);
      break;
    case CallHotline:
      call(m_hotline);
      break;
    default:
      break;
  }
}

void SellerLinkPhonesView::copied(const QString& format, const QString& number) {
  // With the recognizer removed, taps during the 1.0 s confirmation no longer close the pop-up;
  // the null check makes the removal happen only once.
  if (m_tap) {
    removeGestureRecognizer(m_tap);
    m_tap = nullptr;
  }
  // The number replaces %1 after the line break, for example "123" gives the prefix, a new line,
  // then 123.
  m_resultLabel->setText(format.arg(number));
  m_resultLabel->setHidden(false);
  m_contentView->setHidden(true);
  Pasteboard::setString(number);
  // If the pop-up is freed before the delay runs out, the guarded pointer is null and the posted
  // block does nothing.
  QPointer<SellerLinkPhonesView> self(this);
  MainQueue::main().postAfter(kCopiedCloseDelay, [self] {
    if (self) self->dismiss();
  });
}

void SellerLinkPhonesView::call(const QString& number) {
  // The number goes into the URL's path under the tel scheme, so "123" becomes tel:123.
  QUrl url;
  url.setScheme(QStringLiteral("tel"));
  url.setPath(number);
  // The opener refuses text that is not a dialable number, and says when the
  // desktop has nothing that dials.
  if (UrlOpener::open(url)) return;
  // The pop-up stays open behind the alert.
  qCInfo(lcHome) << "no phone call made from the seller phone pop-up";
  FLAlertView::showAlertTitle(QStringLiteral("提示"), kCannotCallText, {QStringLiteral("确定")});
}
