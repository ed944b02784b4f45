// The sheet of a phone row on the prize detail: call or copy the number.
#include <QUrl>

#include "core/ui/FLAlertView.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Pasteboard.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeLog.h"

bool PrizeDetailsViewController::isDialable(const QString& number) {
  if (number.trimmed().isEmpty()) return false;
  for (const QChar c : number)
    if (!c.isDigit() && c != '+' && c != '-' && c != ' ') return false;
  return true;
}

void PrizeDetailsViewController::showPhoneSheet(const QString& target, const QString& phone) {
  m_managePhone = phone;
  auto* sheet =
      new ActionSheet(QStringLiteral("%1:%2").arg(target, phone),
                      {QStringLiteral("呼叫"), QStringLiteral("复制")}, QStringLiteral("取消"));
  sheet->setDestructiveButtonIndex(0);
  sheet->clicked = [self = QPointer(this)](int index) {
    if (!self) return;
    const QString number = self->m_managePhone;
    if (index == 0) {
      // Only a real number is handed to the dialler: the text comes from
      // the server and must not open anything else.
      if (!isDialable(number)) {
        qCInfo(lcPrizes) << "not a dialable number; nothing opened";
        return;
      }
      QString digits = number;
      digits.remove(' ');
      if (!UrlOpener::open(QUrl(QStringLiteral("tel:") + digits)))
        qCInfo(lcPrizes) << "no handler opened the phone number";
    } else if (index == 1) {
      Pasteboard::setString(number);
      FLAlertView::showAlertTitle(QStringLiteral("提示"),
                                  QStringLiteral("已成功复制电话:\n%1").arg(number),
                                  {QStringLiteral("确定")});
    }
  };
  sheet->show();
}
