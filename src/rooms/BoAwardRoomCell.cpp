/*
 * Builds one grid cell from fixed-position views: a 50-point round avatar centred at the top and
 * two centred 16-point text lines under it. setItem fills them from a room entry.
 */
#include "rooms/BoAwardRoomCell.h"

#include "core/model/ReadFriends.h"
#include "core/ui/UIColorHexBinary.h"
#include "core/ui/ViewHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kHead = 50;
constexpr double kHeadTop = 4;
constexpr double kNameTop = 58;
constexpr double kLineHeight = 16;
constexpr double kNameFont = 12;
constexpr double kCountFont = 11;
}  // namespace st
}  // namespace

BoAwardRoomCell::BoAwardRoomCell(double width) : View(QRectF(0, 0, width, kHeight)) {
  m_headImage = new ImageView(QRectF((width - st::kHead) / 2, st::kHeadTop, st::kHead, st::kHead));
  m_headImage->setImage(Image::named("celan_defaultHead"));
  UIImageViewCircle::showAsCircleWithBorder(m_headImage, 1, Qt::black);
  addSubview(m_headImage);

  m_userName = new Label(QRectF(0, st::kNameTop, width, st::kLineHeight));
  m_userName->setFont(Fonts::system(st::kNameFont));
  m_userName->setTextColor(UIColorHexBinary::darkTextGrayColor());
  m_userName->setTextAlignment(Qt::AlignCenter);
  addSubview(m_userName);

  // Sits right under the name and ends at 90 of the cell's 96 points.
  m_count = new Label(QRectF(0, st::kNameTop + st::kLineHeight, width, st::kLineHeight));
  m_count->setFont(Fonts::system(st::kCountFont));
  m_count->setTextColor(UIColorHexBinary::defineGlobalColor());
  m_count->setTextAlignment(Qt::AlignCenter);
  addSubview(m_count);
}

void BoAwardRoomCell::setItem(const BoAwardRoomModelItem& item, bool withCount) {
  m_userName->setText(shownName(item));
  // The default head is passed as the placeholder for the URL load.
  m_headImage->setImageWithURL(QUrl(item.headportrait()), Image::named("celan_defaultHead"));
  // Cleared rather than left alone, so a cell reused without counts keeps no stale points.
  m_count->setText(withCount ? item.dicenum() : QString());
}

QString BoAwardRoomCell::shownName(const BoAwardRoomModelItem& item) {
  // Tells an absent nickname (no name shown) apart from an empty one (masked phone shown).
  if (!item.isSet(QStringLiteral("nickname"))) return QString();
  const QString nickname = item.nickname();
  return nickname.isEmpty() ? ReadFriends::maskedPhone(item.phoneaccount()) : nickname;
}
