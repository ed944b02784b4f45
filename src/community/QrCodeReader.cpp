/*
 * Decodes a picture through the QR code module. It returns no symbols for a null picture or when
 * the module cannot be loaded.
 */
#include "community/QrCodeReader.h"

#include "community/QrCodeModule.h"

namespace QrCodeReader {

QList<Symbol> decode(const QImage& image) {
  if (image.isNull()) return {};
  QrCodeModule* module = QrCodeModule::shared();
  return module ? module->decode(image) : QList<Symbol>();
}

}  // namespace QrCodeReader
