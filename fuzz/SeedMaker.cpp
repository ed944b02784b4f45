// fuzz_make_seeds OUT_DIR: writes the fuzz targets' starting corpora, made
// from what the app and the sandbox server really exchange.
//
// The app's models call the sandbox server in this process (signed in with
// the sandbox account); every HTTP reply becomes a reply seed (endpoint byte
// + raw reply), every request the server received a sandbox seed. Decrypt
// seeds are ciphertexts of sample values under the sample keys; storage seeds
// are the archive and user-defaults files the sign-in left.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>
#include <memory>

#include "FuzzApp.h"
#include "FuzzEndpoints.h"
#include "api/HomeADEndpoints.h"
#include "api/UserInfoModel.h"
#include "core/model/UserInfoItem.h"
#include "core/net/BaseAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "platform/AppPaths.h"
#include "platform/KeyedArchive.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "server/SandboxServer.h"

namespace {

QString g_out;
int g_written = 0;

void writeSeed(const QString& corpus, const QString& name, const QByteArray& bytes) {
  // The corpus folder is created on each call, and a failed open ends the program with status 1
  // rather than leaving a corpus short of seeds.
  QDir().mkpath(g_out + '/' + corpus);
  QFile file(g_out + '/' + corpus + '/' + name);
  if (!file.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    std::exit(1);
  }
  file.write(bytes);
  // Counts every seed file written; main prints the total at the end.
  ++g_written;
}

// The real network, with every reply's status line, headers and body kept as
// raw HTTP bytes (peeked, so the app still reads the whole body).
class RecordingManager : public QNetworkAccessManager {
 public:
  QList<QByteArray> replies;

 protected:
  // Each reply is wrapped as it is created, so every request the app's models make through this
  // manager is recorded.
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                               QIODevice* outgoingData) override {
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      // A status of 0 means no HTTP reply arrived, so nothing is recorded for it.
      if (status == 0) return;
      QByteArray http =
          "HTTP/1.1 " + QByteArray::number(status) + ' ' +
          reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toLatin1() +
          "\r\n";
      for (const auto& [name, value] : reply->rawHeaderPairs())
        http += name + ": " + value + "\r\n";
      http += "\r\n" + reply->peek(reply->bytesAvailable());
      replies.append(http);
    });
    return reply;
  }
};

// The call receives a completion that sets a shared flag. It is held by shared_ptr so that a
// completion run after the wait gave up still writes to live memory. The main queue is drained on
// each poll so that queued callbacks can run. The result is whatever sandboxWaitUntil returns,
// which replySeeds treats as false when no completion came.
bool runCall(const std::function<void(std::function<void()>)>& call) {
  auto done = std::make_shared<bool>(false);
  call([done] { *done = true; });
  return sandboxWaitUntil([done] {
    MainQueue::main().drain();
    return *done;
  });
}

// Rebuilds a received request as HTTP/1.1 text, with its headers in the map's order and the body
// appended unchanged after the blank line.
QByteArray rawRequest(const HttpRequest& request) {
  QByteArray out = request.method + ' ' + request.target + " HTTP/1.1\r\n";
  for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it)
    out += it.key() + ": " + it.value() + "\r\n";
  return out + "\r\n" + request.body;
}

// The first byte of every reply seed is the endpoint's index in fuzzEndpoints(). For example, the
// third endpoint's replies begin with byte 2.
void replySeeds(RecordingManager& network) {
  const auto& table = fuzzEndpoints();
  for (size_t i = 0; i < table.size(); ++i) {
    // Cleared per endpoint so that only this call's replies are kept, which also drops the
    // sign-in's replies.
    network.replies.clear();
    if (!runCall(table[i].call))
      std::fprintf(stderr, "no completion for %s (seed skipped)\n", table[i].name);
    const QByteArray prefix(1, char(i));
    int n = 0;
    for (const QByteArray& http : network.replies)
      writeSeed("reply", QStringLiteral("%1-%2-%3").arg(i).arg(table[i].name).arg(n++),
                prefix + http);
    // A refusal and a transport failure of the same endpoint.
    writeSeed("reply", QStringLiteral("%1-%2-fail").arg(i).arg(table[i].name),
              prefix +
                  "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
                  R"({"status":"1","code":"FAIL","msg":"x"})");
  }
  // These two use endpoint 0. "closed" is the endpoint byte alone, with no reply bytes after it.
  writeSeed("reply", "http-500",
            QByteArray(1, '\0') + "HTTP/1.1 500 Internal Server Error\r\n\r\n");
  writeSeed("reply", "closed", QByteArray(1, '\0'));
}

// Each seed is a mode byte, then eight key bytes, then the data.
void decryptSeeds() {
  const QString key = HomeADEndpoints::kQueryAdvList.keys().desKey;
  // The key is cut to 8 bytes and padded with '0'. For example, "abc" becomes "abc00000".
  const QByteArray keyBytes = key.toUtf8().left(8).leftJustified(8, '0');
  int n = 0;
  auto seed = [&](char mode, const QByteArray& rest) {
    writeSeed("decrypt", QStringLiteral("seed-%1").arg(n++), QByteArray(1, mode) + keyBytes + rest);
  };
  const QStringList texts{"7", "a.png", "中文字段", QString(), "http://127.0.0.1/images/a.png"};
  for (const QString& text : texts) {
    const auto cipher = FLEncrypt::desEncrypt(text, key);
    // A text that fails to encrypt yields no seeds.
    if (!cipher) continue;
    // Modes 0, 1 and 4 carry the same ciphertext as Latin-1 text, as raw bytes decoded from
    // base64, and as UTF-8 text.
    seed(0, cipher->toLatin1());
    seed(1, QByteArray::fromBase64(cipher->toLatin1()));
    seed(4, cipher->toUtf8());
  }
  const QByteArray json = R"([{"advid":"7","imgpath":"a.png","points":12}])";
  if (const auto cipher = FLEncrypt::desEncryptBytes(json, keyBytes)) seed(2, cipher->toBase64());
  // A failed encryption leaves that field empty instead of dropping the item.
  QVariantMap item{{"advid", FLEncrypt::desEncrypt("7", key).value_or(QString())},
                   {"imgpath", FLEncrypt::desEncrypt("a.png", key).value_or(QString())},
                   {"title", "t"}};
  seed(3, QJsonDocument::fromVariant(QVariantList{item, item}).toJson(QJsonDocument::Compact));
}

// An archive's payload: the dictionary's own encoding, without header and digest.
QByteArray payloadOf(const QVariantMap& root) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  // Qt_6_4 matches the stream version the storage fuzzer uses when it wraps a payload, so these
  // payloads read back in modes 1 and 3.
  out.setVersion(QDataStream::Qt_6_4);
  out << root;
  return payload;
}

// The values set here make the user-defaults file hold a string, a flag and an integer before it
// is read.
void storageSeeds() {
  UserDefaults::standard().set("DefineGlobalColor", "df4038");
  UserDefaults::standard().set("kUserDefaultsBindPhone", "1");
  UserDefaults::standard().set("count", 3);
  const QString files[] = {UserInfoItem::userInfoFilePath(),
                           AppPaths::settings() + "/userdefaults"};
  // One counter spans both files so that seed names never collide.
  int n = 0;
  for (const QString& path : files) {
    QFile file(path);
    // A file that the sign-in did not leave is skipped.
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    // Modes 0 and 2 take the whole file; modes 1 and 3 take only a payload. Payload seeds exist
    // only when the file decodes as an archive.
    for (char mode : {char(0), char(2)})
      writeSeed("storage", QStringLiteral("file-%1").arg(n++), QByteArray(1, mode) + bytes);
    if (const auto root = KeyedArchive::decode(bytes))
      for (char mode : {char(1), char(3)})
        writeSeed("storage", QStringLiteral("payload-%1").arg(n++),
                  QByteArray(1, mode) + payloadOf(*root));
  }
  // One value of each kind the archive may hold, including embedded zero bytes.
  const QVariantMap mixed{{"text", "中文"},
                          {"int", 42},
                          {"double", 1.5},
                          {"bool", true},
                          {"list", QVariantList{1, "a"}},
                          {"map", QVariantMap{{"k", "v"}}},
                          {"bytes", QByteArray("\x00\x01", 2)}};
  writeSeed("storage", "mixed-archive", QByteArray(1, '\0') + KeyedArchive::encode(mixed));
  writeSeed("storage", "mixed-payload", QByteArray(1, '\3') + payloadOf(mixed));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds OUT_DIR\n");
    return 2;
  }
  g_out = QString::fromLocal8Bit(argv[1]);
  // Settings are loaded and the server listens on a free port before the base URL is set from it.
  // The app's calls therefore reach this process's server.
  FuzzApp::init();
  ServerSettings::shared().load(ServerSettings::sampleFile());
  SandboxServer server;
  if (!server.start(0)) {
    std::fprintf(stderr, "cannot start the sandbox server\n");
    return 1;
  }
  ServerSettings::shared().setBaseURL(server.baseURL());
  auto* network = new RecordingManager;
  // Installed before the sign-in so that every app call goes through the recording manager.
  BaseAPI::sharedAPI().setManager(network);

  runCall([](std::function<void()> done) {
    UserInfoModel::sharedModel().loginWithPhone("13800138000", "sandbox123",
                                                [done](const QString&, bool) { done(); });
  });
  // A failed sign-in is reported but does not stop the run.
  if (UserInfoItem::sharedUser().sign().isEmpty())
    std::fprintf(stderr, "sandbox sign-in failed; seeds are for a signed-out user\n");

  // This must run before server.received() is read, so that the requests from every endpoint call
  // become sandbox seeds. The sign-in's requests are included too.
  replySeeds(*network);
  int n = 0;
  for (const HttpRequest& request : server.received())
    writeSeed("sandbox_http", QStringLiteral("request-%1").arg(n++), rawRequest(request));
  // A request for an image path that does not exist.
  writeSeed("sandbox_http", "image", "GET /images/missing.png HTTP/1.1\r\n\r\n");
  decryptSeeds();
  storageSeeds();
  std::printf("%d seeds written to %s\n", g_written, argv[1]);
  // Detaches the recording manager before the server is destroyed at the end of main.
  BaseAPI::sharedAPI().setManager(nullptr);
  return 0;
}
