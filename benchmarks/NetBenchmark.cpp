// Encoder and decoder costs set beside the bare work they cannot avoid:
//  - encoding a typical request (6 encrypted values, 2 plain) as the app does
//    it, up to the body bytes the HTTP layer sends (CommonAPI::encodeForm:
//    values read from the caller's QVariantMaps, their UTF-8, the token order,
//    DES, Base64, the token, then every key and value percent-escaped into
//    one QByteArray), against bare OpenSSL: DES of the same 6 values under a
//    key scheduled once, their Base64 and the MD5 of sign + token key + the
//    joined ciphertexts (no form is built, nothing is escaped);
//  - decoding a 1,000-item home list reply as the app receives it (each item's
//    "advid" and "imgpath" encrypted) into the app's own records, the way the
//    HTTP layer and the home model do, against parsing the same reply,
//    checking its status, Base64 and DES of the same fields under a key
//    scheduled once, and filling the same records (HomeADListItem) through
//    their setters from the parsed objects.
// Targets: encoder within 1.2x, decoder within 1.5x. Both ratios are printed,
// and the encoder's against bare work that builds the same body bytes.
// Both bare encoder sides build the token text in a std::string on the heap
// and digest it with EVP_Digest(EVP_md5()), which makes a context and looks
// the digest up on every call; the encoder keeps a fetched digest and its
// context per thread and writes into stack buffers, so it can come in under
// the bare side that builds the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "RatioReporter.h"
#include "api/HomeADListItem.h"
#include "api/HomeModelSupport.h"
#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"
#include "core/net/CommonAPI.h"
#include "core/net/FLEncrypt.h"

namespace {

const QString kDes = "Ab3dE5g7";
const QString kTokenKey = QString(128, 'k');
const QString kSign = "3f9c0d2e8a7b4c1d9e6f5a0b2c3d4e5f";

const QVariantMap& encryptedValues() {
  static const QVariantMap values{
      {"appid", "1"},       {"accountId", "100238571"}, {"advid", "20140618003"},
      {"prizeid", "88012"}, {"exchangeid", "5512093"},  {"areaid", "310100"}};
  return values;
}
const QVariantMap kPlain{{"pagecount", "10"}, {"imgtype", "3"}};

void BM_EncodeRequest(benchmark::State& state) {
  for (auto _ : state) {
    auto form = CommonAPI::encodeForm(encryptedValues(), kPlain, kSign, kDes, kTokenKey);
    benchmark::DoNotOptimize(form);
  }
}

// Bare OpenSSL: DES-ECB of the six values' bytes and MD5 of the token text.
struct BareDes {
  BareDes() {
    lib = OSSL_LIB_CTX_new();
    OSSL_PROVIDER_load(lib, "legacy");
    OSSL_PROVIDER_load(lib, "default");
    cipher = EVP_CIPHER_fetch(lib, "DES-ECB", nullptr);
    ctx = EVP_CIPHER_CTX_new();
  }
  OSSL_LIB_CTX* lib;
  EVP_CIPHER* cipher;
  EVP_CIPHER_CTX* ctx;
};

void BM_BareDesAndMd5(benchmark::State& state) {
  static BareDes des;
  std::vector<std::string> plains;
  for (const QVariant& v : encryptedValues())
    plains.push_back(v.toString().toStdString());
  const std::string key = kDes.toStdString();
  const std::string prefix = (kSign + kTokenKey).toStdString();
  EVP_EncryptInit_ex2(des.ctx, des.cipher, reinterpret_cast<const unsigned char*>(key.data()),
                      nullptr, nullptr);
  unsigned char out[64];
  unsigned char text[128];
  for (auto _ : state) {
    std::string joined = prefix;
    for (const std::string& p : plains) {
      int n = 0, last = 0;
      EVP_EncryptInit_ex2(des.ctx, nullptr, nullptr, nullptr, nullptr);  // key kept
      EVP_EncryptUpdate(des.ctx, out, &n, reinterpret_cast<const unsigned char*>(p.data()),
                        int(p.size()));
      EVP_EncryptFinal_ex(des.ctx, out + n, &last);
      const int length = EVP_EncodeBlock(text, out, n + last);
      joined.append(reinterpret_cast<const char*>(text), size_t(length));
    }
    unsigned char digest[16];
    unsigned int len = 0;
    EVP_Digest(joined.data(), joined.size(), digest, &len, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
}

// Percent-escapes ASCII bytes as the form does (all but letters, digits,
// "-._~[]").
char* escapeInto(char* out, const char* text, size_t size) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c) || std::strchr("-._~[]", c)) {
      *out++ = char(c);
    } else {
      *out++ = '%';
      *out++ = kHex[c >> 4];
      *out++ = kHex[c & 0xf];
    }
  }
  return out;
}

// For information (no target): the same bare work that also builds the body
// bytes the encoder gives. It knows the keys in advance (their form order is
// worked out once, outside the loop), holds the values as std::strings, and
// writes the form into a stack buffer handed over as one QByteArray: each
// ciphertext, the token and the plain values percent-escaped. Its excess
// over the bare work is what the body costs at the least; the first run checks
// that it gives the encoder's bytes.
void BM_BareIntoForm(benchmark::State& state) {
  static BareDes des;
  struct Value {
    std::string name;
    std::string plain;
    int source;  // 0: encrypted, 1: the token, 2: plain
  };
  std::vector<Value> formOrder;    // the form's (ascending) key order
  std::vector<size_t> tokenOrder;  // where the encrypted values stand, in token order
  {
    std::map<QString, Value> keys;
    for (auto it = encryptedValues().constBegin(); it != encryptedValues().constEnd(); ++it)
      keys[it.key()] = {it.key().toStdString(), it.value().toString().toStdString(), 0};
    keys[QStringLiteral("token")] = {"token", {}, 1};
    for (auto it = kPlain.constBegin(); it != kPlain.constEnd(); ++it)
      keys[it.key()] = {it.key().toStdString(), it.value().toString().toStdString(), 2};
    for (auto& [name, value] : keys)
      formOrder.push_back(value);
    for (const QString& name : CommonAPI::sortedKeys(encryptedValues()))
      for (size_t i = 0; i < formOrder.size(); ++i)
        if (formOrder[i].name == name.toStdString()) tokenOrder.push_back(i);
  }
  const std::string key = kDes.toStdString();
  const std::string prefix = (kSign + kTokenKey).toStdString();
  EVP_EncryptInit_ex2(des.ctx, des.cipher, reinterpret_cast<const unsigned char*>(key.data()),
                      nullptr, nullptr);
  const auto& positions = ServerSettings::shared().tokenPositions();
  unsigned char out[64];
  bool checked = false;
  for (auto _ : state) {
    char texts[8][128];
    int lengths[8] = {};
    std::string joined = prefix;
    for (size_t i = 0; i < formOrder.size(); ++i) {
      const Value& v = formOrder[i];
      if (v.source != 0) continue;
      int n = 0, last = 0;
      EVP_EncryptInit_ex2(des.ctx, nullptr, nullptr, nullptr, nullptr);  // key kept
      EVP_EncryptUpdate(des.ctx, out, &n, reinterpret_cast<const unsigned char*>(v.plain.data()),
                        int(v.plain.size()));
      EVP_EncryptFinal_ex(des.ctx, out + n, &last);
      lengths[i] = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texts[i]), out, n + last);
    }
    for (size_t i : tokenOrder)
      joined.append(texts[i], size_t(lengths[i]));
    unsigned char digest[16];
    unsigned int len = 0;
    EVP_Digest(joined.data(), joined.size(), digest, &len, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    char token[8];
    int count = 0;
    for (int position : positions)
      token[count++] = kHex[position % 2 ? digest[position / 2] & 0xf : digest[position / 2] >> 4];

    char body[1024];
    char* end = body;
    for (size_t i = 0; i < formOrder.size(); ++i) {
      const Value& v = formOrder[i];
      if (i > 0) *end++ = '&';
      end = escapeInto(end, v.name.data(), v.name.size());
      *end++ = '=';
      if (v.source == 0)
        end = escapeInto(end, texts[i], size_t(lengths[i]));
      else if (v.source == 1)
        end = escapeInto(end, token, size_t(count));
      else
        end = escapeInto(end, v.plain.data(), v.plain.size());
    }
    QByteArray form(body, end - body);
    if (!checked) {
      checked = true;
      if (form != CommonAPI::encodeForm(encryptedValues(), kPlain, kSign, kDes, kTokenKey))
        state.SkipWithError("not the encoder's bytes");
    }
    benchmark::DoNotOptimize(form);
  }
}

QByteArray desBytes(BareDes& des, const QByteArray& plain) {
  QByteArray out(plain.size() + 8, Qt::Uninitialized);
  int n = 0, last = 0;
  EVP_EncryptInit_ex2(des.ctx, nullptr, nullptr, nullptr, nullptr);
  EVP_EncryptUpdate(des.ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
  EVP_EncryptFinal_ex(des.ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
  out.resize(n + last);
  return out;
}

// The home list as the sandbox sends it: "advid" and "imgpath" of each item
// encrypted, the other fields in clear.
QByteArray buildReply() {
  BareDes des;
  EVP_EncryptInit_ex2(des.ctx, des.cipher, reinterpret_cast<const unsigned char*>("Ab3dE5g7"),
                      nullptr, nullptr);
  auto cipher = [&](const QString& text) {
    return QString::fromLatin1(desBytes(des, text.toUtf8()).toBase64());
  };
  QJsonArray items;
  for (int i = 0; i < 1000; ++i) {
    items.append(QJsonObject{
        {"advid", cipher(QString::number(20140000 + i))},
        {"advname", QStringLiteral("中秋好礼摇不停 第%1期").arg(i)},
        {"imgpath", cipher(QStringLiteral("http://127.0.0.1:40123/images/ad%1.svg").arg(i))},
        {"points", QString::number(i * 10)},
        {"backgroundcolor", "#ff8800"},
        {"isgethongbao", QString::number(i % 2)},
        {"accountIsCollect", "0"},
        {"countAllCollect", QString::number(i * 3)},
        {"type", QString::number(i % 7)}});
  }
  const QJsonObject reply{{"status", "0"}, {"msg", "成功"}, {"data", items}};
  return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

const QByteArray& listReply() {
  static const QByteArray reply = buildReply();
  return reply;
}

// What the app does with the reply: the HTTP layer's reading of the body, the
// status check, then the home model's records with their two fields
// decrypted.
void BM_DecodeEncryptedList(benchmark::State& state) {
  const QByteArray& reply = listReply();
  const QStringList fields{"advid", "imgpath"};
  for (auto _ : state) {
    const BaseAPI::Reply read = BaseAPI::readBody(reply, "application/json");
    if (!read.ok || !ApiReply::passes(ReplyCheck::StatusZero, *read.json))
      state.SkipWithError("reply");
    const QList<HomeADListItem> records = HomeModelSupport::decryptedRecords<HomeADListItem>(
        read.json->value(QLatin1String("data")), fields, kDes);
    benchmark::DoNotOptimize(records);
  }
}

// The floor: the same reply parsed, its status checked, its two fields
// decoded and decrypted under a key scheduled once, and every field set on
// the app's record through its setter.
void BM_BareParseAndDes(benchmark::State& state) {
  static BareDes des;
  EVP_DecryptInit_ex2(des.ctx, des.cipher, reinterpret_cast<const unsigned char*>("Ab3dE5g7"),
                      nullptr, nullptr);
  const QByteArray& reply = listReply();
  auto decrypt = [](const QJsonValue& value) {
    const QByteArray cipher = QByteArray::fromBase64(value.toString().toLatin1());
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int n = 0, last = 0;
    EVP_DecryptInit_ex2(des.ctx, nullptr, nullptr, nullptr, nullptr);
    EVP_DecryptUpdate(des.ctx, reinterpret_cast<unsigned char*>(plain.data()), &n,
                      reinterpret_cast<const unsigned char*>(cipher.constData()),
                      int(cipher.size()));
    EVP_DecryptFinal_ex(des.ctx, reinterpret_cast<unsigned char*>(plain.data()) + n, &last);
    return QString::fromUtf8(plain.constData(), n + last);
  };
  for (auto _ : state) {
    const QJsonObject root = QJsonDocument::fromJson(reply).object();
    if (root.value(QLatin1String("status")).toString() != QLatin1String("0"))
      state.SkipWithError("reply");
    const QJsonArray data = root.value(QLatin1String("data")).toArray();
    QList<HomeADListItem> records;
    records.reserve(data.size());
    for (const QJsonValue& v : data) {
      const QJsonObject m = v.toObject();
      auto text = [&](const char* key) { return m.value(QLatin1String(key)).toString(); };
      HomeADListItem record;
      record.setAdvid(decrypt(m.value(QLatin1String("advid"))));
      record.setAdvname(text("advname"));
      record.setImgpath(decrypt(m.value(QLatin1String("imgpath"))));
      record.setPoints(text("points"));
      record.setBackgroundcolor(text("backgroundcolor"));
      record.setIsgethongbao(text("isgethongbao"));
      record.setAccountIsCollect(text("accountIsCollect"));
      record.setCountAllCollect(text("countAllCollect"));
      record.setType(text("type"));
      records.append(std::move(record));
    }
    benchmark::DoNotOptimize(records);
  }
}

BENCHMARK(BM_EncodeRequest);
BENCHMARK(BM_BareDesAndMd5);
BENCHMARK(BM_BareIntoForm);
BENCHMARK(BM_DecodeEncryptedList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareParseAndDes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ServerSettings::shared().setTokenPositions({10, 29, 24, 23, 21, 5, 1, 31});
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double encode = reporter.ratio("BM_EncodeRequest", "BM_BareDesAndMd5");
  const double decode = reporter.ratio("BM_DecodeEncryptedList", "BM_BareParseAndDes");
  const double intoForm = reporter.ratio("BM_EncodeRequest", "BM_BareIntoForm");
  std::printf("\nencoder / bare DES+Base64+MD5:  %.2fx (target <= 1.2x) %s\n", encode,
              encode <= 1.2 ? "ok" : "OVER");
  std::printf("decoder / bare parse+DES:       %.2fx (target <= 1.5x) %s\n", decode,
              decode <= 1.5 ? "ok" : "OVER");
  std::printf("encoder / the same into its form: %.2fx (for information)\n", intoForm);
  return 0;
}
