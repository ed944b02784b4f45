// The phone rows of the prize detail: the customer-service number, and the
// sheet of a row to call or copy its number.
#include <QUrl>
#include <algorithm>

#include "core/net/OfficialSettings.h"
#include "core/ui/FLAlertView.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Pasteboard.h"
#include "prizes/PrizeDetailsViewController.h"
#include "prizes/PrizeLog.h"

QString PrizeDetailsViewController::servicePhone() {
  // Takes the configured hotline trimmed, then drops inner spaces and dashes. Example: " 010-123
  // 4567" becomes "0101234567".
  QString number = OfficialSettings::shared().hotline.trimmed();
  number.remove(QLatin1Char(' '));
  number.remove(QLatin1Char('-'));
  return number;
}

QString PrizeDetailsViewController::servicePhoneDashed() {
  const QString digits = servicePhone();
  // Only exactly ten digits are regrouped. Any other shape of number keeps the trimmed hotline as
  // it is.
  const bool tenDigits = digits.size() == 10 && std::all_of(digits.begin(), digits.end(),
                                                            [](QChar c) { return c.isDigit(); });
  if (!tenDigits) return OfficialSettings::shared().hotline.trimmed();
  // Groups 3-3-4. Example: "0101234567" becomes "010-123-4567".
  return QStringLiteral("%1-%2-%3").arg(digits.left(3), digits.mid(3, 3), digits.mid(6));
}

// True for non-blank text made only of digits, '+', '-' and spaces. Example: "+86 10-1234" passes
// and "10;x" fails.
bool PrizeDetailsViewController::isDialable(const QString& number) {
  if (number.trimmed().isEmpty()) return false;
  for (const QChar c : number)
    if (!c.isDigit() && c != '+' && c != '-' && c != ' ') return false;
  return true;
}

void PrizeDetailsViewController::showPhoneSheet(const QString& target, const QString& phone) {
  // Stored on the screen so the sheet's callback reads the number the sheet was opened for.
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
      // Only spaces are removed before building the tel: URL. Dashes and '+' stay in it.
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
