#pragma once

#include "core/ui/BaseViewController.h"

class TextView;

// The user agreement or the privacy policy, read-only, pushed from the
// registration forms.
class ClauseViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kUserAgreement = 1;
  static constexpr int kPrivacyPolicy = 2;

  int clauseType() const { return m_clauseType; }
  void setClauseType(int type) { m_clauseType = type; }
  TextView* clauseContentTextView() const { return m_text; }

  // The fixed texts: each paragraph starts with a tab and ends with a line break.
  static QString userAgreementText();
  static QString privacyPolicyText();

 protected:
  void viewDidLoad() override;

 private:
  int m_clauseType = 0;
  TextView* m_text = nullptr;
};
