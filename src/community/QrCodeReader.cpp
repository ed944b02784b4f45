#include "community/QrCodeReader.h"

#include <zbar.h>

#include <memory>

namespace QrCodeReader {
using namespace zbar;

QList<Symbol> decode(const QImage& image) {
  QList<Symbol> out;
  if (image.isNull()) return out;
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  const int w = grey.width();
  const int h = grey.height();
  // zbar reads rows without padding; the image's own rows may be padded.
  QByteArray pixels(qsizetype(w) * h, Qt::Uninitialized);
  for (int y = 0; y < h; ++y)
    memcpy(pixels.data() + qsizetype(y) * w, grey.constScanLine(y), size_t(w));

  std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> scanner(
      zbar_image_scanner_create(), zbar_image_scanner_destroy);
  zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
  std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> zimage(zbar_image_create(),
                                                                zbar_image_destroy);
  zbar_image_set_format(zimage.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(zimage.get(), unsigned(w), unsigned(h));
  // The data stays ours: no cleanup handler.
  zbar_image_set_data(zimage.get(), pixels.constData(), size_t(pixels.size()), nullptr);
  if (zbar_scan_image(scanner.get(), zimage.get()) <= 0) return out;
  for (const zbar_symbol_t* s = zbar_image_first_symbol(zimage.get()); s; s = zbar_symbol_next(s)) {
    out.append(
        Symbol{int(zbar_symbol_get_type(s)),
               QString::fromUtf8(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s)))});
  }
  return out;
}

}  // namespace QrCodeReader
