/*
 * Tests how CommonAPI builds request forms and how ApiReply reads replies, using FLEncrypt's own
 * calls to compute the expected values. On the request side, each encrypted value is DES-encrypted
 * under one key, and the ciphertexts are joined in case-insensitive key order. That joined text,
 * the sign and the token key go through createToken to make the "token" field, and plain values
 * are laid over the result. encodeForm must produce the same bytes as BaseAPI::formEncode applied
 * to the map from encryptParams. On the reply side, the tests cover the status rule of each
 * ReplyCheck, whole-data and per-field decryption, and imgType.
 */
#include <gtest/gtest.h>

#include "core/net/ApiEndpoint.h"
#include "core/net/BaseAPI.h"
#include "core/net/CommonAPI.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"

namespace {
// The DES key for every encryption and decryption here, so enc's ciphertexts match those the code
// under test produces.
const QString kDes = "12345678";
// Token key of 128 't' characters, given both to encryptParams and to createToken so expected and
// actual tokens come from the same input.
const QString kToken = QString(128, 't');
// Expected ciphertext of one value; the optional is dereferenced unchecked, so only texts the
// cipher accepts may be passed.
QString enc(const QString& text) {
  return *FLEncrypt::desEncrypt(text, kDes);
}
}  // namespace

// Order ignores case: "A" sorts before "b", and "password" before "Phone" because 'a' sorts before
// 'h'.
TEST(CommonAPI, KeysAreEncodedInCaseInsensitiveOrder) {
  EXPECT_EQ(CommonAPI::sortedKeys({{"b", "2"}, {"A", "1"}, {"c", "3"}}),
            QStringList({"A", "b", "c"}));
  EXPECT_EQ(
      CommonAPI::sortedKeys({{"appid", ""}, {"accountId", ""}, {"Phone", ""}, {"password", ""}}),
      QStringList({"accountId", "appid", "password", "Phone"}));

  // Three ciphertexts plus the token make size 4; the token covers the ciphertexts joined in the
  // order A, b, c.
  const auto form = CommonAPI::encryptParams(QVariantMap{{"b", "2"}, {"A", "1"}, {"c", "3"}},
                                             QString("s"), kDes, kToken);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->value("A").toString(), enc("1"));
  EXPECT_EQ(form->value("b").toString(), enc("2"));
  EXPECT_EQ(form->value("token").toString(),
            FLEncrypt::createToken(QString("s"), enc("1") + enc("2") + enc("3"), kToken));
  EXPECT_EQ(form->size(), 4);
}

// The token is the digest of sign + token key + ciphertexts as one UTF-8
// text, cut at its first zero byte, whatever the sign and key hold.
TEST(CommonAPI, TokenOfSignsAndKeysBeyondAscii) {
  // Joined in sorted key order: appid before areaid.
  const QVariantMap values{{"appid", "1"}, {"areaid", "310100"}};
  const QString joined = enc("1") + enc("310100");
  // The third sign is built with an explicit length of 5, so it keeps the zero byte and the "cd"
  // after it.
  for (const QString& sign :
       {QString("3f9c0d2e"), QString("签名"), QString::fromUtf8("ab\0cd", 5)}) {
    // Key variants: one starting with a non-ASCII character and one starting with a zero
    // character.
    for (const QString& key : {kToken, QString("钥") + kToken, QString(QChar(0)) + kToken}) {
      const auto form = CommonAPI::encryptParams(values, sign, kDes, key);
      ASSERT_TRUE(form);
      EXPECT_EQ(form->value("token").toString(), FLEncrypt::createToken(sign, joined, key))
          << sign.toStdString() << " / " << key.left(2).toStdString();
    }
  }
}

// An empty encrypted map still yields a token, computed over an empty ciphertext text; a nullopt
// one yields no token at all, only the plain values.
TEST(CommonAPI, EmptyVersusAbsentEncryptedDictionary) {
  const auto empty =
      CommonAPI::encryptParams(QVariantMap(), QVariantMap(), QString(""), kDes, kToken);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->keys(), QStringList({"token"}));
  EXPECT_EQ(empty->value("token").toString(), FLEncrypt::createToken(QString(""), "", kToken));

  const auto absent = CommonAPI::encryptParams(std::nullopt, QVariantMap{{"pages", "0"}},
                                               QString(""), kDes, kToken);
  ASSERT_TRUE(absent);
  EXPECT_EQ(*absent, (QVariantMap{{"pages", "0"}}));
}

// Plain values are laid over the encrypted form last, so they replace both a ciphertext and the
// computed token.
TEST(CommonAPI, PlainValuesWinOverCiphertextsAndToken) {
  const auto form = CommonAPI::encryptParams(QVariantMap{{"appid", "1"}, {"advid", "9"}},
                                             QVariantMap{{"appid", "plain"}, {"token", "mine"}},
                                             QString("s"), kDes, kToken);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->value("appid").toString(), "plain");
  EXPECT_EQ(form->value("token").toString(), "mine");
  EXPECT_EQ(form->value("advid").toString(), enc("9"));
}

// An absent sign is hashed as the text "(null)", so its token differs from that of an empty sign.
TEST(CommonAPI, AbsentSignDiffersFromEmptySign) {
  const auto absent =
      CommonAPI::encryptParams(QVariantMap{{"appid", "1"}}, std::nullopt, kDes, kToken);
  const auto empty =
      CommonAPI::encryptParams(QVariantMap{{"appid", "1"}}, QString(""), kDes, kToken);
  EXPECT_EQ(absent->value("token").toString(),
            FLEncrypt::createToken(QString("(null)"), enc("1"), kToken));
  EXPECT_NE(absent->value("token"), empty->value("token"));
}

// 1023 characters still encrypt and 1024 do not; a single failing value makes the whole call
// return nothing, even though "b" alone would encrypt.
TEST(CommonAPI, UnencryptableValueRefusesTheWholeForm) {
  EXPECT_TRUE(
      CommonAPI::encryptParams(QVariantMap{{"a", QString(1023, 'x')}}, QString(""), kDes, kToken));
  EXPECT_FALSE(CommonAPI::encryptParams(QVariantMap{{"a", QString(1024, 'x')}, {"b", "1"}},
                                        QString(""), kDes, kToken));
}

// The bytes the request path sends are those of the form encoder applied to
// the encrypted form, whatever the keys and values hold.
TEST(CommonAPI, EncodedFormIsTheFormOfTheEncryptedParameters) {
  // One input set, passed unchanged to both encryptParams and encodeForm.
  struct Case {
    const char* name;
    std::optional<QVariantMap> encrypted;
    QVariantMap plain;
    std::optional<QString> sign;
  };
  // A high surrogate with no low one after it, so it is not valid UTF-16; both paths must still
  // encode it alike.
  const QString lone = QString(QChar(0xd800)) + "x";  // a lone surrogate
  const Case cases[] = {
      {"typical",
       QVariantMap{{"appid", "1"}, {"accountId", "100238571"}, {"advid", "20140618003"}},
       {{"pagecount", "10"}, {"imgtype", "3"}},
       QString("3f9c0d2e")},
      {"Chinese values and keys",
       QVariantMap{{"name", "中秋好礼"}, {"地区", "上海"}},
       {{"备注", "摇一摇 得积分"}},
       QString("签名")},
      {"characters the form escapes",
       QVariantMap{{"q", "a+b/c=d&e f"}, {"a b", "x"}, {"k&v=", "y"}},
       {{"p", "1+1=2 & 3/4"}, {"x[0]", "~._-[]"}, {"emoji", "😀"}, {"odd", lone}},
       QString("")},
      {"empty values", QVariantMap{{"e", ""}, {"f", "1"}}, {{"g", ""}}, QString("")},
      {"plain wins on a clash",
       QVariantMap{{"appid", "1"}, {"advid", "9"}},
       {{"appid", "plain"}, {"token", "mine"}},
       QString("s")},
      {"the token wins over a ciphertext",
       QVariantMap{{"token", "t"}, {"to", "1"}, {"tz", "2"}},
       {{"tokens", "3"}, {"tok", "4"}},
       QString("s")},
      {"case: the form's order differs from the token's",
       QVariantMap{{"b", "1"}, {"A", "2"}, {"B", "3"}, {"a", "4"}, {"Token", "5"}},
       {{"C", "6"}, {"c", "7"}},
       QString("s")},
      {"values that are not texts",
       QVariantMap{{"n", 42}, {"d", 1.5}, {"b", true}},
       {{"i", -7}, {"t", false}},
       QString("s")},
      {"absent sign", QVariantMap{{"appid", "1"}}, {{"z", "1"}}, std::nullopt},
      {"empty encrypted dictionary", QVariantMap(), {{"pages", "0"}}, QString("")},
      {"nothing encrypted", std::nullopt, {{"pages", "0"}, {"q", "中 文+"}}, QString("")},
      {"nothing at all", std::nullopt, {}, QString("")},
      {"a long value",
       QVariantMap{{"a", QString(1023, '/')}},
       {{"b", QString(2000, '=')}},
       QString("")},
  };
  // Both paths must succeed, and encodeForm's bytes must equal formEncode of the map that
  // encryptParams returns.
  for (const Case& c : cases) {
    const auto form = CommonAPI::encryptParams(c.encrypted, c.plain, c.sign, kDes, kToken);
    ASSERT_TRUE(form) << c.name;
    const auto bytes = CommonAPI::encodeForm(c.encrypted, c.plain, c.sign, kDes, kToken);
    ASSERT_TRUE(bytes) << c.name;
    EXPECT_EQ(*bytes, BaseAPI::formEncode(*form)) << c.name;
  }

  // The plain value stands where the ciphertext would; the token goes where
  // its key sorts.
  EXPECT_EQ(
      *CommonAPI::encodeForm(QVariantMap{{"appid", "1"}}, {{"appid", "p+"}}, QString("s"), kDes,
                             kToken),
      "appid=p%2B&token=" + FLEncrypt::createToken(QString("s"), enc("1"), kToken).toLatin1());

  // A value too long to encrypt gives nothing, as the form does.
  const QVariantMap tooLong{{"a", QString(1024, 'x')}, {"b", "1"}};
  // A failure in encryption gives nothing from encodeForm too, not a partial body.
  EXPECT_FALSE(CommonAPI::encryptParams(tooLong, {}, QString(""), kDes, kToken));
  EXPECT_FALSE(CommonAPI::encodeForm(tooLong, {}, QString(""), kDes, kToken));
}

TEST(CommonAPI, FieldDecryption) {
  // Only "advid" holds a ciphertext; "imgpath" is plain text, so decrypting it fails.
  const QVariantMap item{{"advid", enc("42")}, {"imgpath", "http://plain/x.png"}, {"name", "广告"}};
  // Listed fields are decrypted in a copy; a field whose decryption fails keeps its value, and a
  // listed key that is absent is not added.
  const auto out =
      CommonAPI::desDecryptDataSource(item, QStringList{"advid", "imgpath", "missing"}, kDes);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->value("advid").toString(), "42");
  EXPECT_EQ(out->value("imgpath").toString(), "http://plain/x.png");  // kept: does not decrypt
  EXPECT_FALSE(out->contains("missing"));
  EXPECT_EQ(item.value("advid").toString(), enc("42"));  // the caller's item is untouched

  // Listed twice: the second decryption fails on plain text and keeps the first.
  EXPECT_EQ(CommonAPI::desDecryptDataSource(item, QStringList{"advid", "advid"}, kDes)
                ->value("advid")
                .toString(),
            "42");
  // No key list, an empty DES key, or input that is not a map each give nothing.
  EXPECT_FALSE(CommonAPI::desDecryptDataSource(item, std::nullopt, kDes));
  EXPECT_FALSE(CommonAPI::desDecryptDataSource(item, QStringList{"advid"}, QString()));
  EXPECT_FALSE(CommonAPI::desDecryptDataSource(QVariant("text"), QStringList{"advid"}, kDes));
}

// Each case is checked through both overloads of passes, once with a QVariantMap and once with a
// parsed QJsonObject.
TEST(ApiReply, ChecksAndDecryption) {
  struct Case {
    ReplyCheck check;
    QVariantMap reply;
    bool passes;
  };
  // StatusZero accepts only the string "0" (the integer 0 fails); IntegerStatus parses the value,
  // so "00" and 0 pass and "abc" fails; CodeSuccess compares case-sensitively; NotTwo fails only
  // on "2"; TransportOnly passes even an empty reply.
  const Case cases[] = {
      {ReplyCheck::StatusZero, {{"status", "0"}}, true},
      {ReplyCheck::StatusZero, {{"status", "1"}}, false},
      {ReplyCheck::StatusZero, {{"status", 0}}, false},
      {ReplyCheck::StatusZero, {}, false},
      {ReplyCheck::IntegerStatus, {{"status", "0"}}, true},
      {ReplyCheck::IntegerStatus, {{"status", 0}}, true},
      {ReplyCheck::IntegerStatus, {{"status", "00"}}, true},
      {ReplyCheck::IntegerStatus, {{"status", "1"}}, false},
      {ReplyCheck::IntegerStatus, {}, false},
      {ReplyCheck::IntegerStatus, {{"status", "abc"}}, false},
      {ReplyCheck::CodeSuccess, {{"code", "SUCCESS"}}, true},
      {ReplyCheck::CodeSuccess, {{"code", "success"}, {"status", "0"}}, false},
      {ReplyCheck::NotTwo, {{"status", "1"}}, true},
      {ReplyCheck::NotTwo, {{"status", "2"}}, false},
      {ReplyCheck::TransportOnly, {}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApiReply::passes(c.check, c.reply), c.passes)
        << int(c.check) << " " << QVariant(c.reply).toString().toStdString();
    EXPECT_EQ(ApiReply::passes(c.check, QJsonObject::fromVariantMap(c.reply)), c.passes)
        << int(c.check) << " as a parsed object";
  }

  // The whole data field is one ciphertext of a JSON text, which decryptWholeData decrypts and
  // then parses.
  const QString whole = enc(R"({"advid":"7","name":"中秋"})");
  const auto parsed = ApiReply::decryptWholeData(whole, kDes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->toMap().value("name").toString(), "中秋");
  // Fails when the plaintext is not JSON, when the key is wrong, and when the input is not a
  // string.
  EXPECT_FALSE(ApiReply::decryptWholeData(enc("not json"), kDes));
  EXPECT_FALSE(ApiReply::decryptWholeData(whole, "87654321"));
  EXPECT_FALSE(ApiReply::decryptWholeData(QVariantList(), kDes));

  // The listed fields are decrypted in each map of the list; a map that lacks a field does not
  // gain it.
  const QVariant list = ApiReply::decryptFields(
      QVariantList{QVariantMap{{"typeid", enc("3")}}, QVariantMap{{"typename", enc("美食")}}},
      {"typeid", "typename"}, kDes);
  EXPECT_EQ(list.toList().at(0).toMap().value("typeid").toString(), "3");
  EXPECT_EQ(list.toList().at(1).toMap().value("typename").toString(), "美食");
  EXPECT_FALSE(list.toList().at(1).toMap().contains("typeid"));

  EXPECT_EQ(ApiReply::imgType(567), "2");
  EXPECT_EQ(ApiReply::imgType(568), "3");
  EXPECT_EQ(ApiReply::imgType(499, 500), "2");
}
