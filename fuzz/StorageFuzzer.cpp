// The keyed archive and user-defaults readers, reading what a damaged or
// hostile file holds (read-only use: a temporary file is written and read).
//
// Input: one mode byte, then either the whole file (modes 0 and 2) or the
// payload of an archive whose header and digest are made valid here (modes 1
// and 3), so that the dictionary's own encoding is reached too.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzApp.h"
#include "platform/KeyedArchive.h"
#include "platform/UserDefaults.h"

namespace {

QString g_path;

// An archive around the payload, with the header and digest the reader wants.
QByteArray wrap(const QByteArray& payload) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << quint32(0x464c4b41) << quint16(1)
      << QCryptographicHash::hash(payload, QCryptographicHash::Sha256) << payload;
  return bytes;
}

void writeFile(const QByteArray& bytes) {
  QFile file(g_path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  file.write(bytes);
}

void readAll(const UserDefaults& defaults, const QVariantMap& values) {
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    const QString& key = it.key();
    (void)defaults.string(key);
    (void)defaults.boolValue(key);
    (void)defaults.integer(key);
    (void)defaults.doubleValue(key);
    (void)defaults.date(key);
    (void)defaults.array(key);
    (void)defaults.dictionary(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzApp::init(true);
  g_path = FuzzApp::root() + QStringLiteral("/storage.bin");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 4;
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QByteArray file = (mode == 1 || mode == 3) ? wrap(rest) : rest;
  writeFile(file);

  if (mode < 2) {
    const auto state = KeyedArchive::probe(g_path);
    const auto root = KeyedArchive::read(g_path);
    if (root.has_value() != (state == KeyedArchive::ReadState::Ok)) {
      std::fprintf(stderr, "probe and read disagree\n");
      std::abort();
    }
    if (root) (void)KeyedArchive::encode(*root);
    return 0;
  }
  QFile::remove(g_path + QStringLiteral(".damaged"));
  const UserDefaults defaults(g_path);
  const auto root = KeyedArchive::decode(file);
  if (root) readAll(defaults, *root);
  (void)defaults.string(QStringLiteral("DefineGlobalColor"));
  return 0;
}
