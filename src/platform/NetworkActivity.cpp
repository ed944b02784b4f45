#include "platform/NetworkActivity.h"

#include <QNetworkReply>
#include <atomic>

namespace NetworkActivity {
namespace {
std::atomic<int> g_inFlight{0};
}  // namespace

Hold::Hold() {
  ++g_inFlight;
}

Hold::~Hold() {
  --g_inFlight;
}

std::shared_ptr<Hold> hold() {
  return std::make_shared<Hold>();
}

void track(QNetworkReply* reply) {
  if (!reply) return;
  // Released once: when the reply finishes, or when it is deleted unfinished.
  // One that ended while it was being sent reports on the next turn.
  auto mark = std::make_shared<std::unique_ptr<Hold>>(std::make_unique<Hold>());
  QObject::connect(reply, &QNetworkReply::finished, reply, [mark] { mark->reset(); });
  QObject::connect(reply, &QObject::destroyed, [mark] { mark->reset(); });
  if (reply->isFinished())
    QMetaObject::invokeMethod(
        reply, [mark] { mark->reset(); }, Qt::QueuedConnection);
}

int inFlight() {
  return g_inFlight.load();
}

}  // namespace NetworkActivity
