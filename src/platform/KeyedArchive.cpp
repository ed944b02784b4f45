#include "platform/KeyedArchive.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include "platform/PlatformLog.h"
#include "platform/PrivateFile.h"

namespace {

constexpr quint32 kMagic = 0x464c4b41;  // "FLKA"
constexpr quint16 kVersion = 1;

QByteArray digest(const QByteArray& payload) {
  return QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

// Reads what encode() wrote without trusting a count in it. QDataStream's own
// readers reserve room for as many list entries as the bytes claim, so a file
// declaring billions of them (with a digest that matches, since anyone who can
// write the file can compute one) would make it try to allocate them all. Here
// every element count and length is checked against the bytes that remain
// before anything is made for it, containers nest at most kMaxDepth deep, and
// only plain value types are accepted; anything else reads as damaged.
class BoundedReader {
 public:
  explicit BoundedReader(QDataStream& in) : m_in(in) {}

  bool readBytes(QByteArray& out) {
    if (!lengthFits()) return false;
    m_in >> out;
    return ok();
  }

  bool readMap(QVariantMap& out, int depth = 0) {
    quint32 n = 0;
    if (depth > kMaxDepth || !readCount(n, kMinPairBytes)) return false;
    for (quint32 i = 0; i < n; ++i) {
      QString key;
      QVariant value;
      if (!readString(key) || !readVariant(value, depth + 1)) return false;
      out.insert(key, value);
    }
    return true;
  }

 private:
  static constexpr int kMaxDepth = 64;
  static constexpr qint64 kMinVariantBytes = 5;  // type id and null flag
  static constexpr qint64 kMinPairBytes = 4 + kMinVariantBytes;
  static constexpr qint64 kMinStringBytes = 4;  // its length

  bool ok() const { return m_in.status() == QDataStream::Ok; }
  qint64 remaining() const { return m_in.device()->bytesAvailable(); }

  // An element count that the remaining bytes can hold, at `minBytes` each.
  bool readCount(quint32& n, qint64 minBytes) {
    m_in >> n;
    return ok() && qint64(n) <= remaining() / minBytes;
  }

  // The length in front of a QString or QByteArray (bytes; all ones for a
  // null one) fits in what remains after it.
  bool lengthFits() {
    const QByteArray prefix = m_in.device()->peek(4);
    if (prefix.size() != 4) return false;
    const quint32 length = m_in.byteOrder() == QDataStream::BigEndian
                               ? qFromBigEndian<quint32>(prefix.constData())
                               : qFromLittleEndian<quint32>(prefix.constData());
    return length == 0xffffffffu || qint64(length) <= remaining() - 4;
  }

  bool readString(QString& out) {
    if (!lengthFits()) return false;
    m_in >> out;
    return ok();
  }

  template <typename List, typename Item>
  bool readStrings(List& out, bool (BoundedReader::*readItem)(Item&)) {
    quint32 n = 0;
    if (!readCount(n, kMinStringBytes)) return false;
    out.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
      Item item;
      if (!(this->*readItem)(item)) return false;
      out.append(item);
    }
    return true;
  }

  bool readList(QVariantList& out, int depth) {
    quint32 n = 0;
    if (depth > kMaxDepth || !readCount(n, kMinVariantBytes)) return false;
    out.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
      QVariant item;
      if (!readVariant(item, depth + 1)) return false;
      out.append(item);
    }
    return true;
  }

  bool readHash(QVariantHash& out, int depth) {
    QVariantMap pairs;
    if (!readMap(pairs, depth)) return false;
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
      out.insert(it.key(), *it);
    return true;
  }

  // Mirrors QVariant::load for the stream version encode() uses: type id,
  // null flag, then the value.
  bool readVariant(QVariant& out, int depth) {
    quint32 typeId = 0;
    qint8 isNull = 0;
    m_in >> typeId >> isNull;
    if (!ok()) return false;
    switch (typeId) {
      case QMetaType::UnknownType:
        out = QVariant();
        return true;
      case QMetaType::QVariantMap: {
        QVariantMap map;
        if (!readMap(map, depth)) return false;
        out = map;
        return true;
      }
      case QMetaType::QVariantHash: {
        QVariantHash hash;
        if (!readHash(hash, depth)) return false;
        out = hash;
        return true;
      }
      case QMetaType::QVariantList: {
        QVariantList list;
        if (!readList(list, depth)) return false;
        out = list;
        return true;
      }
      case QMetaType::QStringList: {
        QStringList list;
        if (!readStrings(list, &BoundedReader::readString)) return false;
        out = list;
        return true;
      }
      case QMetaType::QByteArrayList: {
        QByteArrayList list;
        if (!readStrings(list, &BoundedReader::readBytes)) return false;
        out = QVariant::fromValue(list);
        return true;
      }
      case QMetaType::QString:
      case QMetaType::QByteArray:
      case QMetaType::QUrl:  // streamed as its text
        if (!lengthFits()) return false;
        break;
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Double:
      case QMetaType::Float:
      case QMetaType::Long:
      case QMetaType::ULong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar:
      case QMetaType::QChar:
      case QMetaType::QDate:
      case QMetaType::QTime:
      case QMetaType::QDateTime:
      case QMetaType::QUuid:
      case QMetaType::QSize:
      case QMetaType::QSizeF:
      case QMetaType::QPoint:
      case QMetaType::QPointF:
      case QMetaType::QRect:
      case QMetaType::QRectF:
      case QMetaType::Nullptr:
        break;
      default:
        return false;
    }
    const QMetaType type{int(typeId)};
    QVariant value(type);  // null until written, as QVariant::load leaves it
    void* data = isNull ? const_cast<void*>(value.constData()) : value.data();
    if (!type.load(m_in, data) || !ok()) return false;
    out = std::move(value);
    return true;
  }

  QDataStream& m_in;
};

}  // namespace

namespace KeyedArchive {

QByteArray encode(const QVariantMap& root) {
  QByteArray payload;
  {
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << root;
  }
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << kMagic << kVersion << digest(payload) << payload;
  return bytes;
}

std::optional<QVariantMap> decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0;
  quint16 version = 0;
  in >> magic >> version;
  if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return {};
  BoundedReader outer(in);
  QByteArray sum, payload;
  if (!outer.readBytes(sum) || !outer.readBytes(payload) || sum != digest(payload)) return {};
  QDataStream body(payload);
  body.setVersion(QDataStream::Qt_6_4);
  QVariantMap root;
  if (!BoundedReader(body).readMap(root)) return {};
  return root;
}

bool write(const QString& path, const QVariantMap& root) {
  const QByteArray bytes = encode(root);
  // Never keep what the reader would refuse (a kind of value it does not
  // take), which would read as damaged on the next launch.
  if (!decode(bytes)) {
    qCWarning(lcPlatform) << "archive holds a value that cannot be kept" << path;
    return false;
  }
  return PrivateFile::write(path, bytes);
}

ReadState probe(const QString& path) {
  QFile file(path);
  if (!file.exists()) return ReadState::Missing;
  if (!file.open(QIODevice::ReadOnly)) return ReadState::Damaged;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return ReadState::Empty;
  return decode(bytes) ? ReadState::Ok : ReadState::Damaged;
}

std::optional<QVariantMap> read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return decode(file.readAll());
}

}  // namespace KeyedArchive
