/*
 * Loads the QR code module on the first call to shared() and returns that same pointer, possibly
 * null, afterwards; a failed load is not retried.
 */
#include "community/QrCodeModule.h"

#include "platform/AppModule.h"

QrCodeModule* QrCodeModule::shared() {
  static QrCodeModule* const module = static_cast<QrCodeModule*>(
      AppModule::load(FL_QRCODE_MODULE, "fl_qrcode_module", "the QR code module"));
  return module;
}
