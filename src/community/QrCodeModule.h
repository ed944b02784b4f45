#pragma once

#include <QImage>
#include <QList>

#include "community/QrCodeReader.h"

// zbar, which reads the QR codes, brings Video4Linux and a JPEG library with
// it: linked into the app they would be loaded at every start. It is used by
// a module of its own (fl_qrcode, see AppModule), loaded the first time the
// ad-code scanner reads a picture.
class QrCodeModule {
 public:
  virtual ~QrCodeModule() = default;
  // Every symbol found in `image` (not null), in zbar's order.
  virtual QList<QrCodeReader::Symbol> decode(const QImage& image) = 0;

  // The module, loaded on the first call; nullptr when it cannot be loaded
  // (logged).
  static QrCodeModule* shared();
};
