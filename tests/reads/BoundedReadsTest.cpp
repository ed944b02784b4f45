// Every network reader of the app stops at its limit before it holds the
// bytes, whatever the framing of the reply: checked by the most the process's
// heap held while a peer on its own thread sent 50 MB as fast as the app took it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QUrlQuery>
#include <cstdio>
#include <memory>

#include "FloodPeer.h"
#include "HeapPeak.h"
#include "TestEnv.h"
#include "core/net/BaseAPI.h"
#include "payplugin/gateway/VXTask.h"
#include "payplugin/gateway/VXTaskManager.h"
#include "platform/DesktopPushClient.h"
#include "platform/MainQueue.h"
#include "platform/NetworkActivity.h"
#include "platform/PrivateFile.h"
#include "platform/ui/ImageLoader.h"
#include "server/SandboxServer.h"

namespace {

using Framing = FloodPeer::Framing;
constexpr qint64 kMB = 1024 * 1024;
constexpr qint64 kFlood = 50 * kMB;
// What the system may have queued for a socket, which Qt's thread takes in at
// one read when the reply has no length.
constexpr qint64 kSystemQueue = 20 * kMB;

QByteArray png() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// What became of one read.
struct Outcome {
  bool finished = false;
  bool taken = false;
};

// A reader of the app: its limit, what a reply it takes looks like, and how
// it sends one request to `url`.
struct Reader {
  const char* name;
  qint64 limit;
  QByteArray contentType;
  QByteArray head;
  QByteArray tail;
  std::function<void(const QString& url, Outcome& out)> start;
};

std::unique_ptr<VXTask> g_task;
std::unique_ptr<DesktopPushClient> g_push;

const std::vector<Reader>& readers() {
  static const std::vector<Reader> all{
      {"API", BaseAPI::kDefaultReplySizeLimit, "application/json", R"({"msg":"ok","pad":")",
       R"("})",
       [](const QString& url, Outcome& out) {
         BaseAPI::sharedAPI().post(url, {}, [&out](const auto&, const QString&, bool ok) {
           out.finished = true;
           out.taken = ok;
         });
       }},
      {"picture",
       ImageLoader::kMaxImageBytes,
       "image/png",
       png(),
       {},
       [](const QString& url, Outcome& out) {
         ImageLoader::shared().load(QUrl(url), [&out](const Image& image) {
           out.finished = true;
           out.taken = !image.isNull();
         });
       }},
      {"gateway", VXTask::kMaxReplyBytes, "application/json",
       R"({"resultCode":"SUCCESS","resultMessage":"ok","pad":")", R"("})",
       [](const QString& url, Outcome& out) {
         VXGatewayContext context;
         context.address = url;
         context.partnerId = "20880000000000000001";
         context.signKey = "key";
         g_task = std::make_unique<VXTask>(
             VXForm{{"service", "queryBindCard"}}, "VXSDk_queryBindCard", QString(), 30, context,
             [&out](const QVariantMap&, const QString&, const VXTaskError& error) {
               out.finished = true;
               out.taken = error.errorCode == 0;
             });
         MainQueue::main().advance(VXTask::kStartDelay);
       }},
      {"bank icon",
       VXTaskManager::kMaxIconBytes,
       "image/png",
       png(),
       {},
       [](const QString& url, Outcome& out) {
         VXTaskManager::defaultManager().createGetImage(url, [&out](const QByteArray&) {
           out.finished = true;
           out.taken = true;
         });
       }},
      {"push poll", DesktopPushClient::kMaxPollReplyBytes, "application/json",
       R"({"messages":[{"content":"ok"}],"pad":")", R"("})",
       [](const QString& url, Outcome& out) {
         g_push = std::make_unique<DesktopPushClient>(QUrl(url), "device");
         g_push->setListener([&out](const PushClient::Event& event) {
           if (event.kind != PushClient::EventKind::NetworkDidReceiveMessage) return;
           out.finished = true;
           out.taken = true;
         });
         g_push->start({});
       }},
  };
  return all;
}

const char* nameOf(Framing framing) {
  switch (framing) {
    case Framing::Length:
      return "content-length";
    case Framing::Chunked:
      return "chunked";
    case Framing::HangUp:
      return "hang-up";
  }
  return "";
}

class BoundedReads : public AppFilesTest {
 protected:
  void TearDown() override {
    g_task.reset();
    g_push.reset();
    AppFilesTest::TearDown();
  }

  // Sends one request of `reader` to a peer answering `bodyBytes`; returns
  // the most the heap held above what it held before, in bytes.
  qint64 readOnce(const Reader& reader, Framing framing, qint64 bodyBytes, bool taken, Outcome& out,
                  const QString& path) {
    FloodPeer peer({framing, bodyBytes, reader.contentType, reader.head, reader.tail});
    HeapPeak::reset();
    const long long before = HeapPeak::current();
    reader.start(peer.url(path), out);
    // The main thread busy a moment (a screen being built) while the reply
    // streams in: Qt's thread must not read on meanwhile.
    if (bodyBytes == kFlood) QThread::msleep(200);
    // Until the reply arrived and whatever it brings was handed over (a
    // reader that refuses a reply may not call back at all).
    const bool ended = sandboxWaitUntil(
        [&] {
          MainQueue::main().drain();
          return NetworkActivity::inFlight() == 0 && (out.finished || !taken);
        },
        60000);
    EXPECT_TRUE(ended);
    const qint64 held = HeapPeak::peak() - before;
    std::printf("%-10s %-15s %5.1f MB sent: %4lld MB held at most, %5.1f MB left the peer\n",
                reader.name, nameOf(framing), double(bodyBytes) / kMB, held / kMB,
                double(peer.bytesSent()) / kMB);
    g_task.reset();
    g_push.reset();
    return held;
  }
};

}  // namespace

// A reply at the limit is read, one byte more is refused, and 50 MB are
// refused before the app holds more than its limit, Qt's buffer and what the
// system had queued for the socket: for every reader and every framing.
TEST_F(BoundedReads, EveryReaderStopsAtItsLimitWhateverTheFraming) {
  int n = 0;
  for (const Reader& reader : readers()) {
    for (const Framing framing : {Framing::Length, Framing::Chunked, Framing::HangUp}) {
      const struct {
        qint64 size;
        bool taken;
      } cases[] = {{reader.limit, true}, {reader.limit + 1, false}, {kFlood, false}};
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(reader.name) + " " + nameOf(framing) + " " +
                     std::to_string(c.size));
        Outcome out;
        const qint64 held = readOnce(reader, framing, c.size, c.taken, out,
                                     QStringLiteral("/read/%1.png").arg(++n));
        EXPECT_EQ(out.taken, c.taken);
        if (c.size == kFlood) {
          EXPECT_LT(held, reader.limit + BoundedReply::kQtBuffer + kSystemQueue);
        }
      }
    }
  }
}

// A picture past the limit that an older version left in the disk cache (the
// boot ad's, read at every start) is never read: it does not count as cached,
// and loading it removes it and fetches the picture again.
TEST_F(BoundedReads, APicturePastTheLimitInTheDiskCacheIsNeverRead) {
  const QByteArray picture = png();
  FloodPeer peer({Framing::Length, picture.size(), "image/png", picture, {}});
  const QUrl url(peer.url("/boot/ad.png"));
  ImageLoader& loader = ImageLoader::shared();
  loader.clearMemory();
  const QString path = loader.diskPath(url);
  ASSERT_TRUE(PrivateFile::makeFolder(loader.diskFolder()));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kFlood));
  }
  EXPECT_FALSE(loader.isCached(url));
  EXPECT_TRUE(loader.cachedImage(url).isNull());

  HeapPeak::reset();
  const long long before = HeapPeak::current();
  Outcome out;
  loader.load(url, [&out](const Image& image) {
    out.finished = true;
    out.taken = !image.isNull();
  });
  ASSERT_TRUE(sandboxWaitUntil([&] {
    MainQueue::main().drain();
    return out.finished && NetworkActivity::inFlight() == 0;
  }));
  EXPECT_TRUE(out.taken);
  EXPECT_EQ(peer.requests(), 1);
  EXPECT_LT(HeapPeak::peak() - before, 2 * kMB);
  EXPECT_EQ(QFileInfo(path).size(), picture.size());
  EXPECT_TRUE(loader.isCached(url));
}
