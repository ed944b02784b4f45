/*
 * Shows one clause in a read-only text view. On load it places the view inset from the edges and
 * picks title and text by the clause type, which must be set before the view loads.
 */
#include "usercentre/ClauseViewController.h"

#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace {
namespace st {
constexpr double kInset = 10;
constexpr double kFont = 14;
}  // namespace st
}  // namespace

void ClauseViewController::viewDidLoad() {
  UIViewControllerFLNavBar::setLeftBarBackItemRed(this);
  view()->setBackgroundColor(Qt::white);
  m_text =
      new TextView(view()->bounds().adjusted(st::kInset, st::kInset, -st::kInset, -st::kInset));
  m_text->setFont(Fonts::system(st::kFont));
  m_text->setEditable(false);
  view()->addSubview(m_text);
  if (m_clauseType == kUserAgreement) {
    setTitle(QStringLiteral("用户协议"));
    m_text->setText(userAgreementText());
  } else if (m_clauseType == kPrivacyPolicy) {
    setTitle(QStringLiteral("隐私政策"));
    m_text->setText(privacyPolicyText());
  }
}
