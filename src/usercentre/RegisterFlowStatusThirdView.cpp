/*
 * Builds a static closing page: a centred check image, a bold title and a grey note. All of it is
 * placed once in the constructor from the frame width, and nothing here changes it afterwards.
 */
#include "usercentre/RegisterFlowStatusThirdView.h"

#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kMarkTop = 50;
constexpr double kMarkSize = 60;
constexpr double kTitleTop = 124;
constexpr double kTitleHeight = 30;
constexpr double kTitleFont = 20;
constexpr double kNoteTop = 160;
constexpr double kNoteHeight = 24;
constexpr double kNoteFont = 14;
}  // namespace st
}  // namespace

RegisterFlowStatusThirdView::RegisterFlowStatusThirdView(const QRectF& frame) : View(frame) {
  setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  // The image is centred horizontally. For example, a 375-wide frame gives x = (375 − 60) / 2 =
  // 157.5.
  auto* mark = new ImageView(
      QRectF((frame.width() - st::kMarkSize) / 2, st::kMarkTop, st::kMarkSize, st::kMarkSize));
  mark->setImage(Image::named("login_clause_yes"));
  addSubview(mark);
  // Both labels span the full width and centre their text, so they line up under the image at any
  // width.
  auto* title = new Label(QRectF(0, st::kTitleTop, frame.width(), st::kTitleHeight));
  title->setTextAlignment(Qt::AlignHCenter);
  title->setFont(Fonts::system(st::kTitleFont));
  title->setText(QStringLiteral("注册成功"));
  addSubview(title);
  auto* note = new Label(QRectF(0, st::kNoteTop, frame.width(), st::kNoteHeight));
  note->setTextAlignment(Qt::AlignHCenter);
  note->setFont(Fonts::system(st::kNoteFont));
  note->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  note->setText(QStringLiteral("正在为您登录，请稍候……"));
  addSubview(note);
}
