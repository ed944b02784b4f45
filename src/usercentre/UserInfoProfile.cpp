/*
 * Pure helpers that turn the shared user record's string fields into what the profile screen shows
 * and decides. completeProgress scores which fields are non-empty, while the age check and both
 * binding helpers read their numbers through integerValue, so text that is not a number counts as
 * 0 instead of failing. sexText and incomeChoices map fixed codes and choices to display text.
 * favoritesToSend merges the current selection with saved names the screen could not show.
 */
#include "usercentre/UserInfoProfile.h"

#include "core/model/UserInfoItem.h"

namespace UserInfoProfile {

int completeProgress(const UserInfoItem& user) {
  // The weights add up to 100, so a full record scores 100; a record with only headportrait and
  // favorite filled scores 20 + 20 = 40.
  const std::pair<QString, int> weights[] = {
      {user.headportrait(), 20}, {user.nickname(), 10},   {user.sex(), 10},
      {user.age(), 10},          {user.occupation(), 10}, {user.income(), 10},
      {user.email(), 5},         {user.qq(), 5},          {user.favorite(), 20},
  };
  int sum = 0;
  // Only emptiness is tested, so a value such as "0" still earns its weight.
  for (const auto& [value, weight] : weights)
    if (!value.isEmpty()) sum += weight;
  return sum;
}

QString progressText(int percent) {
  return QStringLiteral("%1%").arg(percent);
}

long long integerValue(const QString& text) {
  int i = 0;
  while (i < text.size() && text.at(i).isSpace())
    ++i;
  bool negative = false;
  // Only one sign is taken: "--5" stops at the second '-' with no digits read, so it gives 0.
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
    // The loop stops once the value passes 10^12, so the largest result is about 10^13 and any
    // further digits are dropped; "12岁" stops at '岁' and gives 12.
    if (value > 1'000'000'000'000LL) break;  // far past any age; no overflow
    value = value * 10 + (text.at(i).unicode() - '0');
  }
  return negative ? -value : value;
}

bool ageRefused(const QString& ageText) {
  // "150" passes and "151" is refused; "-5" and "abc" read as -5 and 0, so neither is refused
  // here.
  return !ageText.isEmpty() && integerValue(ageText) > kMaxAge;
}

QString sexText(const QString& sex) {
  if (sex == QLatin1String("1")) return QStringLiteral("男");
  if (sex == QLatin1String("2")) return QStringLiteral("女");
  return QString();
}

bool offersPhoneBinding(const QString& isbindPhone, const QString& isbindOtherLogin) {
  // An empty, "0" or non-numeric isbindPhone counts as unbound; e.g. ("0", "1") offers the phone
  // binding, and ("1", "2") does not.
  return integerValue(isbindPhone) == 0 && integerValue(isbindOtherLogin) != 0;
}

QString bindingLogoName(const QString& isbindOtherLogin) {
  // The codes match the types that bindingWith passes to the server: 1 is QQ and 2 is Sina.
  switch (integerValue(isbindOtherLogin)) {
    case 1:
      return QStringLiteral("log_qq");
    case 2:
      return QStringLiteral("log_sina");
    default:
      return QString();
  }
}

QStringList incomeChoices() {
  return {QStringLiteral("2~4k"), QStringLiteral("4~6k"), QStringLiteral("6~8k"),
          QStringLiteral("8k以上")};
}

QStringList favoritesToSend(const QStringList& selected, const QStringList& saved,
                            const QStringList& allTypes) {
  QStringList sent;
  // Selected names keep their order, and empty names and repeats are skipped.
  for (const QString& name : selected)
    if (!name.isEmpty() && !sent.contains(name)) sent << name;
  for (const QString& name : saved)
    if (!name.isEmpty() && !allTypes.contains(name) && !sent.contains(name)) sent << name;
  return sent;
}

}  // namespace UserInfoProfile
