#include "platform/KeyedArchive.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include "platform/PlatformLog.h"
#include "platform/PrivateFile.h"

namespace {

constexpr quint32 kMagic = 0x464c4b41;  // "FLKA"
constexpr quint16 kVersion = 1;

QByteArray digest(const QByteArray& payload) {
  return QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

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
  QByteArray sum, payload;
  in >> magic >> version >> sum >> payload;
  if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return {};
  if (sum != digest(payload)) return {};
  QDataStream body(payload);
  body.setVersion(QDataStream::Qt_6_4);
  QVariantMap root;
  body >> root;
  if (body.status() != QDataStream::Ok) return {};
  return root;
}

bool write(const QString& path, const QVariantMap& root) {
  return PrivateFile::write(path, encode(root));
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
