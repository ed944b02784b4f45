#pragma once

#include "usercentre/ProfileChooseView.h"

// The social binding: "QQ" gives 1 (hidden when the QQ app is missing),
// "新浪微博" 2.
class BindingChooseView : public ProfileChooseView {
  Q_OBJECT
 public:
  explicit BindingChooseView(bool qqInstalled);
  Button* qqBtn() const { return m_qq; }

 private:
  Button* m_qq;
};
