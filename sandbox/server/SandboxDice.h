#pragma once

#include <QList>
#include <QString>

class SandboxServer;

// The treasure rooms' dice: three fair dice, each face drawn by the server's
// seeded draw "diceSeed" (SandboxServer::nextDrawBelow), so throws differ
// from one to the next but repeat from run to run.
namespace SandboxDice {

inline constexpr int kDice = 3;
inline constexpr int kFaces = 6;

struct Throw {
  QList<int> faces;
  int total = 0;
  // The faces as the room's records hold them: "3,5,1".
  QString text() const;
};

Throw throwDice(SandboxServer& server);

}  // namespace SandboxDice
