#pragma once

#include <QString>

// The plugin's screens: installs the engine's start stack and registers the
// screens under the storyboard "VexaPay" (the cashier and card screens come
// with their own issue and register under the same names).
namespace PayPluginScreens {
inline const QString kStoryboard = QStringLiteral("VexaPay");
inline const QString kPayScreen = QStringLiteral("VXPayViewController");
inline const QString kCheckCardScreen = QStringLiteral("VXCheckBankCardViewController");
inline const QString kSupportBankScreen = QStringLiteral("VXSupportBankCardViewController");
inline const QString kAgreementScreen = QStringLiteral("VXPaymentViewController");
inline const QString kVerifyBankPayScreen = QStringLiteral("VXVerifyBankPayViewController");
inline const QString kVerifyPayMobileScreen = QStringLiteral("VXVerifyPayMobileViewController");
inline const QString kAddBankCardScreen = QStringLiteral("VXAddBankCardViewController");

void registerScreens();
}  // namespace PayPluginScreens
