// Encoder and decoder costs set beside the bare work they cannot avoid:
//  - encoding a typical request (6 encrypted values, 2 plain) against bare
//    OpenSSL DES of the same 6 values plus the MD5 of the token text;
//  - decoding a 1,000-item list reply whose "data" is encrypted (parse the
//    reply, decrypt, parse the list, fill records) against parsing the same
//    list JSON alone.
// Targets: encoder within 1.5x, decoder within 2x. Both ratios are printed.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>
#include <string>

#include "RatioReporter.h"
#include "core/net/ApiEndpoint.h"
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
    auto form = CommonAPI::encryptParams(encryptedValues(), kPlain, kSign, kDes, kTokenKey);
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
  unsigned char out[64];
  for (auto _ : state) {
    std::string joined = prefix;
    for (const std::string& p : plains) {
      int n = 0, last = 0;
      EVP_EncryptInit_ex2(des.ctx, des.cipher, reinterpret_cast<const unsigned char*>(key.data()),
                          nullptr, nullptr);
      EVP_EncryptUpdate(des.ctx, out, &n, reinterpret_cast<const unsigned char*>(p.data()),
                        int(p.size()));
      EVP_EncryptFinal_ex(des.ctx, out + n, &last);
      joined.append(reinterpret_cast<const char*>(out), size_t(n + last));
    }
    unsigned char digest[16];
    unsigned int len = 0;
    EVP_Digest(joined.data(), joined.size(), digest, &len, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
}

QByteArray listJson() {
  QJsonArray items;
  for (int i = 0; i < 1000; ++i) {
    items.append(QJsonObject{{"advid", QString::number(20140000 + i)},
                             {"title", QStringLiteral("中秋好礼摇不停 第%1期").arg(i)},
                             {"imgpath", QStringLiteral("http://127.0.0.1/images/ad%1.svg").arg(i)},
                             {"shopname", QStringLiteral("好运来商城")},
                             {"points", QString::number(i * 10)},
                             {"typeid", QString::number(i % 7)}});
  }
  return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

const QByteArray& plainList() {
  static const QByteArray json = listJson();
  return json;
}

struct AdRecord {
  QString advid, title, imgpath, shopname, points, typeId;
};

QByteArray buildReply() {
  // The sandbox encrypts whole replies without the request-side limit; do the
  // same through OpenSSL directly.
  BareDes des;
  QByteArray out(plainList().size() + 8, Qt::Uninitialized);
  int n = 0, last = 0;
  EVP_EncryptInit_ex2(des.ctx, des.cipher, reinterpret_cast<const unsigned char*>("Ab3dE5g7"),
                      nullptr, nullptr);
  EVP_EncryptUpdate(des.ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(plainList().constData()),
                    int(plainList().size()));
  EVP_EncryptFinal_ex(des.ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
  out.resize(n + last);
  const QJsonObject reply{
      {"status", "0"}, {"msg", "成功"}, {"data", QString::fromLatin1(out.toBase64())}};
  return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

void BM_DecodeEncryptedList(benchmark::State& state) {
  const QByteArray reply = buildReply();
  for (auto _ : state) {
    const QVariantMap json = QJsonDocument::fromJson(reply).object().toVariantMap();
    const auto data = ApiReply::decryptWholeData(json.value("data"), kDes);
    QList<AdRecord> records;
    const QVariantList list = data->toList();
    records.reserve(list.size());
    for (const QVariant& v : list) {
      const QVariantMap m = v.toMap();
      records.append({m.value("advid").toString(), m.value("title").toString(),
                      m.value("imgpath").toString(), m.value("shopname").toString(),
                      m.value("points").toString(), m.value("typeid").toString()});
    }
    benchmark::DoNotOptimize(records);
  }
}

void BM_ParseListAlone(benchmark::State& state) {
  for (auto _ : state) {
    QJsonDocument doc = QJsonDocument::fromJson(plainList());
    benchmark::DoNotOptimize(doc);
  }
}

BENCHMARK(BM_EncodeRequest);
BENCHMARK(BM_BareDesAndMd5);
BENCHMARK(BM_DecodeEncryptedList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseListAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ServerSettings::shared().setTokenPositions({10, 29, 24, 23, 21, 5, 1, 31});
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double encode = reporter.ratio("BM_EncodeRequest", "BM_BareDesAndMd5");
  const double decode = reporter.ratio("BM_DecodeEncryptedList", "BM_ParseListAlone");
  std::printf("\nencoder / bare DES+MD5:  %.2fx (target <= 1.5x) %s\n", encode,
              encode <= 1.5 ? "ok" : "OVER");
  std::printf("decoder / bare parse:    %.2fx (target <= 2.0x) %s\n", decode,
              decode <= 2.0 ? "ok" : "OVER");
  return 0;
}
