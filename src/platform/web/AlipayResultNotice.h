#pragma once

#include <QLabel>

// What the payment window shows in place of its page while the payment's
// result is being confirmed: the page has not returned a while after the user
// posted a form, or the answer to that form was lost on its way back. Either
// way the payment may have gone through, so the words say so and warn against
// paying again.
class AlipayResultNotice : public QLabel {
  Q_OBJECT
 public:
  enum class Reason { Pending, AnswerLost };

  explicit AlipayResultNotice(QWidget* parent = nullptr);

  // Shows the words for `reason`; a lost answer is not told as pending again.
  void tell(Reason reason);

 private:
  bool m_lost = false;
};
