#pragma once

#include <functional>

#include "platform/VCardContactsSource.h"

// The desktop's address book: installs a VCardContactsSource as the shared
// contacts source, asking with the phone's question ("“蕨光灯”想访问您的
// 通讯录", "不允许"/"好") and letting the user pick the .vcf file.
namespace ContactsAccess {

inline constexpr char kQuestion[] = "“蕨光灯”想访问您的通讯录";

// Shows the question and answers once: Granted for "好", Refused for
// "不允许", Unanswered when the question goes without either (a tap outside
// it, the next alert replacing it).
void ask(std::function<void(VCardContactsSource::Answer)> answer);
void installDesktopSource();

}  // namespace ContactsAccess
