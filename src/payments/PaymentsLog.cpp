/*
 * Defines the "fl.payments" logging category that payment code writes its warnings to.
 */
#include "payments/PaymentsLog.h"

Q_LOGGING_CATEGORY(lcPayments, "fl.payments")
