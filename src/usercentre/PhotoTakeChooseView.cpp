/*
 * Fills the head-image chooser with a camera choice (1, hidden without a camera) and a photo
 * library choice (2).
 */
#include "usercentre/PhotoTakeChooseView.h"

#include "platform/ui/Button.h"

PhotoTakeChooseView::PhotoTakeChooseView(bool hasCamera)
    : ProfileChooseView(QStringLiteral("更换头像")) {
  addChoice(QStringLiteral("拍照"), 1)->setHidden(!hasCamera);
  addChoice(QStringLiteral("从相册选取"), 2);
  layoutChoices();
}
