// The module's entry: the app loads this library the first time the ad-code
// scanner reads a picture and reaches zbar through QrCodeModule.
#include <zbar.h>

#include <cstring>
#include <memory>

#include "community/QrCodeModule.h"

namespace {

class ZbarQrCodeModule : public QrCodeModule {
 public:
  // Scans a grey copy of the picture.
  QList<QrCodeReader::Symbol> decode(const QImage& image) override {
    QList<QrCodeReader::Symbol> out;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    // zbar reads rows without padding; the image's own rows may be padded.
    QByteArray pixels(qsizetype(w) * h, Qt::Uninitialized);
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels.data() + qsizetype(y) * w, grey.constScanLine(y), size_t(w));

    std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)> scanner(
        zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> zimage(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(zimage.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(zimage.get(), unsigned(w), unsigned(h));
    // The data stays ours: no cleanup handler.
    zbar::zbar_image_set_data(zimage.get(), pixels.constData(), size_t(pixels.size()), nullptr);
    if (zbar::zbar_scan_image(scanner.get(), zimage.get()) <= 0) return out;
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(zimage.get()); s;
         s = zbar::zbar_symbol_next(s)) {
      out.append(
          QrCodeReader::Symbol{int(zbar::zbar_symbol_get_type(s)),
                               QString::fromUtf8(zbar::zbar_symbol_get_data(s),
                                                 int(zbar::zbar_symbol_get_data_length(s)))});
    }
    return out;
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT void* fl_qrcode_module() {
  static ZbarQrCodeModule module;
  return static_cast<QrCodeModule*>(&module);
}
