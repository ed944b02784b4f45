/*
 * Offers QQ, hidden unless installed, and Weibo, then lays the choices out.
 */
#include "usercentre/BindingChooseView.h"

#include "platform/ui/Button.h"

BindingChooseView::BindingChooseView(bool qqInstalled)
    : ProfileChooseView(QStringLiteral("第三方登录绑定")) {
  m_qq = addChoice(QStringLiteral("QQ"), 1);
  m_qq->setHidden(!qqInstalled);
  addChoice(QStringLiteral("新浪微博"), 2);
  layoutChoices();
}
