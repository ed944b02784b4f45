/*
 * Throws the rooms' dice, drawing each face in turn from the server's seeded "diceSeed" sequence,
 * and formats a throw as its faces joined by commas.
 */
#include "server/SandboxDice.h"

#include <QStringList>

#include "server/SandboxServer.h"

namespace SandboxDice {

namespace {
constexpr char kSeedKey[] = "diceSeed";
constexpr quint32 kFirstSeed = 7;
}  // namespace

QString Throw::text() const {
  QStringList out;
  for (int face : faces)
    out.append(QString::number(face));
  return out.join(',');
}

Throw throwDice(SandboxServer& server) {
  Throw thrown;
  for (int i = 0; i < kDice; ++i) {
    // Each die takes its own draw below kFaces, shifted up by one to give a face; the total is the
    // sum of the faces.
    const int face =
        int(server.nextDrawBelow(QString::fromLatin1(kSeedKey), kFirstSeed, kFaces)) + 1;
    thrown.faces.append(face);
    thrown.total += face;
  }
  return thrown;
}

}  // namespace SandboxDice
