#pragma once

#include <functional>

// The desktop's address book: installs a VCardContactsSource as the shared
// contacts source, asking with the phone's question ("“蕨光灯”想访问您的
// 通讯录", "不允许"/"好") and letting the user pick the .vcf file.
namespace ContactsAccess {

inline constexpr char kQuestion[] = "“蕨光灯”想访问您的通讯录";

// Shows the question; answers true for "好".
void ask(std::function<void(bool)> answer);
void installDesktopSource();

}  // namespace ContactsAccess
