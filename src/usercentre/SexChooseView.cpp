/*
 * Titles the chooser and adds its two choices in display order, with values 1 and 2.
 */
#include "usercentre/SexChooseView.h"

#include "platform/ui/Button.h"

SexChooseView::SexChooseView() : ProfileChooseView(QStringLiteral("性别")) {
  addChoice(QStringLiteral("男"), 1);
  addChoice(QStringLiteral("女"), 2);
}
