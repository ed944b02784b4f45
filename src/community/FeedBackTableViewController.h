#pragma once

#include "core/ui/BaseViewController.h"

class Button;
class TextField;
class TextView;

// "意见反馈": a short complaint or suggestion sent to the service. A signed-in
// user sends the text under the account (the e-mail field is optional and not
// read); a guest must give a valid e-mail address. Faults are reported one at
// a time and nothing is sent; the text stays after either outcome.
class FeedBackTableViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 200;
  static inline const QString kEmptyText = QStringLiteral("请输入您想要要吐槽的话!");
  static inline const QString kTooLongText = QStringLiteral("请控制吐槽内容长度在200以内！");
  static inline const QString kEmailText =
      QStringLiteral("未登录用户请留下正确的“email 邮箱”，方便我们与您联系!");
  static inline const QString kSuccessText = QStringLiteral("吐槽成功！");

  TextView* textView() const { return m_textView; }
  TextField* emailField() const { return m_emailField; }
  Button* commitButton() const { return m_commit; }
  Button* retButton() const { return m_back; }

  // Checks and sends.
  void submit();
  void backPressed();

 protected:
  void viewDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TextView* m_textView = nullptr;
  QObject* m_textEdit = nullptr;
  TextField* m_emailField = nullptr;
  Button* m_commit = nullptr;
  Button* m_back = nullptr;
};
