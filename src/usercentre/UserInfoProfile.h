#pragma once

#include <QString>
#include <QStringList>

class UserInfoItem;

// The rules of the profile screens, apart from their views.
namespace UserInfoProfile {

// The record's completeness in per cent: headportrait 20, nickname, sex, age,
// occupation and income 10 each, email and qq 5 each, favorite 20.
int completeProgress(const UserInfoItem& user);
// "70%".
QString progressText(int percent);

// The leading integer of a text as the phone reads it: optional spaces and
// sign, then digits; 0 when there are none ("12岁" is 12, "abc" is 0).
long long integerValue(const QString& text);

// An age the profile refuses to save (151 or more); an empty text is not sent.
inline constexpr int kMaxAge = 150;
bool ageRefused(const QString& ageText);

// "男" for "1", "女" for "2", else "".
QString sexText(const QString& sex);

// The binding row offers a phone binding ("绑定手机") to a social account
// without a bound phone; otherwise the social binding ("第三方登录绑定").
bool offersPhoneBinding(const QString& isbindPhone, const QString& isbindOtherLogin);
// The bound platform's image: "log_qq" for 1, "log_sina" for 2, else "".
QString bindingLogoName(const QString& isbindOtherLogin);

// The income choices by tag.
QStringList incomeChoices();  // "2~4k", "4~6k", "6~8k", "8k以上"

// The favourites a save sends: the names selected now (in their order), then
// the saved names the current type list does not show (which the user could
// not have deselected). A saved name whose button was deselected is dropped.
QStringList favoritesToSend(const QStringList& selected, const QStringList& saved,
                            const QStringList& allTypes);

}  // namespace UserInfoProfile
