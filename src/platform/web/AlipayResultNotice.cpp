/*
 * Builds the rich-text label that replaces the payment page. The reason picks one of two texts.
 * Once the lost-answer text is shown, it stays.
 */
#include "AlipayResultNotice.h"

namespace st {
constexpr int kSideMargin = 24;
}  // namespace st

namespace {

QString noticeText(const QString& why, const QString& what) {
  return QStringLiteral("<p style='font-size:18px'><b>正在确认支付结果</b></p><p>%1</p><p>%2</p>")
      .arg(why, what);
}

}  // namespace

AlipayResultNotice::AlipayResultNotice(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("resultNotice"));
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setContentsMargins(st::kSideMargin, 0, st::kSideMargin, 0);
}

void AlipayResultNotice::tell(Reason reason) {
  // m_lost latches: after AnswerLost, a later Pending call returns here, so the stronger words are
  // never replaced.
  if (m_lost) return;
  m_lost = reason == Reason::AnswerLost;
  if (m_lost) {
    setText(noticeText(QStringLiteral("支付结果没有返回，款项可能已经支付。"),
                       QStringLiteral("请关闭本页，稍后在订单中查看支付结果，请勿重复付款。")));
  } else {
    setText(noticeText(QStringLiteral("支付结果尚未返回，款项可能已经支付。"),
                       QStringLiteral("请稍候，或关闭本页后在订单中查看结果，请勿重复付款。")));
  }
}
