#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Finds the barcodes in a picture with zbar, on a grey copy of it.
namespace QrCodeReader {

// zbar's symbol type of a QR code.
inline constexpr int kQrCodeType = 64;

struct Symbol {
  int type = 0;  // zbar's symbol type (kQrCodeType for QR)
  QString data;  // the symbol's data read as UTF-8 text
};

// Every symbol found, in zbar's order; empty for a null picture.
QList<Symbol> decode(const QImage& image);

}  // namespace QrCodeReader
