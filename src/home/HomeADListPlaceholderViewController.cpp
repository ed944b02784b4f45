/*
 * Sets up a plain page with the home title, the globally coloured navigation bar and the home menu
 * button. It then adds one centred grey note below them, which wraps onto as many lines as its
 * text needs.
 */
#include "home/HomeADListPlaceholderViewController.h"

#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"

namespace {
namespace st {
constexpr double kNoteTop = 200;
constexpr double kNoteSideInset = 20;
constexpr double kNoteHeight = 60;
}  // namespace st
}  // namespace

const QString HomeADListPlaceholderViewController::kTitle = QStringLiteral("摇一摇");
const QString HomeADListPlaceholderViewController::kNote = QStringLiteral("首页广告（占位）");

void HomeADListPlaceholderViewController::viewDidLoad() {
  setTitle(kTitle);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  UIViewControllerFLNavBar::setHomeLeftBarItem(this);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  auto* note =
      new Label(QRectF(st::kNoteSideInset, st::kNoteTop,
                       view()->bounds().width() - 2 * st::kNoteSideInset, st::kNoteHeight));
  note->setTextAlignment(Qt::AlignHCenter);
  note->setNumberOfLines(0);
  note->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  note->setText(kNote);
  view()->addSubview(note);
}
