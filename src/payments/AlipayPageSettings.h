#pragma once

#include "platform/payapp/AlipayDesktopService.h"

// The desktop payment app's settings, from the [alipay] group of the server
// settings: "pay_page", the payment page's address; "result_notice" and
// "result_wait", whole seconds from the first form the user posted on the
// page until its window says the result is being confirmed, and until the
// payment ends as processing. A missing or unusable number reads as its
// default.
AlipayDesktopService::Settings alipayPageSettings();
