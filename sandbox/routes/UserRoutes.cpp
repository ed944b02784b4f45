// Sign-in, social sign-in, SMS codes, registration, password reset, phone
// binding and the profile, over the accounts of SandboxUsers. The sandbox
// sends no SMS: every code it asks for is the one in data/user/sms.json.
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include "server/SandboxPurchases.h"
#include "server/SandboxServer.h"
#include "server/SandboxUsers.h"

namespace {

// The same text answers an unknown phone and a wrong password, because signIn's null result does
// not say which one failed.
const QString kWrongLoginText = QStringLiteral("手机号或密码错误");
// Registration, code verification, password reset and phone binding all answer a mismatched code
// with this text.
const QString kWrongCodeText = QStringLiteral("验证码错误");

// What an account keeps of what it is sent.
constexpr qsizetype kMaxProfileText = 200;  // each profile field, a nickname
constexpr qsizetype kMaxToken = 512;        // a platform's sign-in token
// Checked against the head picture address sent with a social sign-in.
constexpr qsizetype kMaxAddress = 1024;     // a picture's address
// updatePush refuses a longer push id with its own error.
constexpr qsizetype kMaxPushId = 64;        // the push service's are 20 characters
// The app sends a head picture of at most 4 KB.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;

// Every SMS check compares with this one value, whichever phone asked for a code.
QString smsCode(SandboxServer& server) {
  return server.sampleData("user/sms.json").toMap().value("smsCode").toString();
}

// A 1 and then exactly 10 digits, 11 in all: 13800000000 matches, while +8613800000000 and
// 1380000000 do not.
bool isMainlandPhone(const QString& phone) {
  static const QRegularExpression re(QStringLiteral("^1\\d{10}$"));
  return re.match(phone).hasMatch();
}

// A 09 and then 8 digits, 10 in all: 0912345678 matches.
bool isTaiwanPhone(const QString& phone) {
  static const QRegularExpression re(QStringLiteral("^09\\d{8}$"));
  return re.match(phone).hasMatch();
}

// Only the length is checked, counted in UTF-16 units with both ends inclusive: "abcde" fails, and
// any 6 to 16 characters pass.
bool isGoodPassword(const QString& password) {
  return password.size() >= 6 && password.size() <= 16;
}

// A new account's record: the phone, the password and empty profile fields.
QVariantMap newAccount(const QString& phone, const QString& password) {
  QVariantMap record;
  // Each profile key starts as an empty string, so later reads see "" rather than a missing key.
  for (const char* key :
       {"headportrait", "pushid", "linkname", "address", "bankno", "bankname", "realname", "qq",
        "email", "age", "sex", "occupation", "favorite", "income", "isbindOtherLogin"})
    record.insert(QString::fromLatin1(key), QString());
  // The phone is stored under three keys; an account made by social sign-in gets an empty phone in
  // all three.
  record.insert("account", phone);
  record.insert("phoneaccount", phone);
  record.insert("msisdn", phone);
  record.insert("password", password);
  // The default nickname adds the last four digits to a fixed prefix: 13812345678 gives 摇友5678.
  record.insert("nickname", QStringLiteral("摇友") + phone.right(4));
  // A new account starts with 100 coins and no bonus or prizes.
  record.insert("allpoints", "100");
  record.insert("totalbonus", "0.00");
  record.insert("prizecount", "0");
  record.insert("datacompletion", "10");
  // Only an account created without a phone, as in social sign-in, starts unbound.
  record.insert("isbindPhone", phone.isEmpty() ? "0" : "1");
  return record;
}

// The checks run in a fixed order (format, SMS code, password length, already registered,
// capacity), and the first failure decides the reply; a Taiwan number skips the SMS code.
HttpResponse registerAccount(SandboxRequest& r, bool taiwan) {
  const QString phone = r.value("phone");
  if (taiwan ? !isTaiwanPhone(phone) : !isMainlandPhone(phone))
    return SandboxServer::failure(QStringLiteral("手机号格式不正确"));
  if (!taiwan && r.value("regcode") != smsCode(r.server))
    return SandboxServer::failure(kWrongCodeText);
  if (!isGoodPassword(r.value("password")))
    return SandboxServer::failure(QStringLiteral("密码长度应为6-16位"));
  SandboxUsers& users = SandboxUsers::of(r.server);
  // The duplicate check comes before add, so a second registration of a phone is refused with its
  // own text, not the capacity one.
  if (users.byPhone(phone)) return SandboxServer::failure(QStringLiteral("该手机号已注册"));
  // add fails when the user store is full, and that is reported with the store's own text.
  if (!users.add(newAccount(phone, r.value("password"))))
    return SandboxServer::failure(SandboxUsers::kFullText);
  return SandboxServer::success(QVariant(), QStringLiteral("注册成功"));
}

// The record its owner gets back, "sign" included, its prize count that of
// the prizes it holds.
HttpResponse ownRecord(SandboxRequest& r, const QVariantMap& user, const QString& msg) {
  // The held prizes are counted before the record is built, so the reply carries that count.
  SandboxPurchases::countHeld(r.server, user.value("accountId").toString());
  return SandboxServer::successEncrypted(SandboxUsers::publicRecord(user), r.keys, msg);
}

}  // namespace

void registerUserRoutes(SandboxServer& server) {
  // Builds each user endpoint under wlp/mouser_618/; the sign defaults to Empty, which serves
  // requests without a signed-in user.
  const auto endpoint = [](const char* action, QStringList encrypted,
                           SandboxSign sign = SandboxSign::Empty) {
    return SandboxEndpoint{.area = "user",
                           .path = QStringLiteral("wlp/mouser_618/") + QString::fromLatin1(action),
                           .encrypted = std::move(encrypted),
                           .sign = sign};
  };
  const SandboxSign user = SandboxSign::User;

  server.addEndpoint(endpoint("login.do", {"appid", "password", "phone"}), [](SandboxRequest& r) {
    // signIn returns a pointer into the stored accounts, or null for any failed sign-in.
    QVariantMap* account = SandboxUsers::of(r.server).signIn(r.value("phone"), r.value("password"));
    if (!account) return SandboxServer::failure(kWrongLoginText);
    return ownRecord(r, *account, QStringLiteral("登录成功"));
  });

  // The real server checks the platform's token with the platform; the
  // sandbox has no platform and takes any non-empty token as that user.
  server.addEndpoint(
      endpoint("loginForOther.do", {"account", "appid", "nickname"}), [](SandboxRequest& r) {
        // The platform's token travels in the "account" field.
        const QString token = r.value("account");
        const QString bindtype = r.value("bindtype");
        // An empty token, a token over 512 characters, or any bindtype other than "1" or "2" is
        // refused before any account is looked up.
        if (token.isEmpty() || token.size() > kMaxToken ||
            (bindtype != QLatin1String("1") && bindtype != QLatin1String("2")))
          return SandboxServer::failure(QStringLiteral("第三方授权失败"));
        if (r.value("nickname").size() > kMaxProfileText)
          return SandboxServer::failure(QStringLiteral("昵称过长"));
        if (r.value("headportrait").size() > kMaxAddress)
          return SandboxServer::failure(QStringLiteral("头像地址过长"));
        SandboxUsers& users = SandboxUsers::of(r.server);
        // A bindtype and token pair seen before finds its account; a first sign-in creates one
        // below.
        QVariantMap* account = users.bySocial(bindtype, token);
        if (!account) {
          // Nobody signs in with its password until a phone is bound.
          const QString secret = QString::number(QRandomGenerator::global()->generate64(), 36);
          QVariantMap record = newAccount(QString(), secret);
          // The default nickname from newAccount is replaced by the platform's, which may be
          // empty.
          record.insert("nickname", r.value("nickname"));
          record.insert("headportrait", r.value("headportrait"));
          record.insert("isbindOtherLogin", "1");
          // addSocial returns null when the store is full.
          account = users.addSocial(bindtype, token, record);
          if (!account) return SandboxServer::failure(SandboxUsers::kFullText);
        }
        // This route opens the session itself, for a new account and a returning one alike.
        users.startSession(*account);
        SandboxPurchases::countHeld(r.server, account->value("accountId").toString());
        QVariantMap reply = SandboxUsers::publicRecord(*account);
        reply.remove("account");
        // isbind follows phoneaccount, which stays empty until a phone is set on the account.
        reply.insert("isbind", account->value("phoneaccount").toString().isEmpty() ? "0" : "1");
        return SandboxServer::successEncrypted(reply, r.keys, QStringLiteral("登录成功"));
      });

  // Nothing is sent; the route only refuses a malformed phone or one already registered.
  server.addEndpoint(endpoint("regCode.do", {"appid", "phone"}), [](SandboxRequest& r) {
    if (!isMainlandPhone(r.value("phone")))
      return SandboxServer::failure(QStringLiteral("手机号格式不正确"));
    if (SandboxUsers::of(r.server).byPhone(r.value("phone")))
      return SandboxServer::failure(QStringLiteral("该手机号已注册"));
    return SandboxServer::success(QVariant(), QStringLiteral("验证码已发送,请注意查收"));
  });

  // Only the code is compared, whatever the phone; register.do checks the code again itself.
  server.addEndpoint(endpoint("verifyRegCode.do", {"appid", "phone"}), [](SandboxRequest& r) {
    if (r.value("code") != smsCode(r.server)) return SandboxServer::failure(kWrongCodeText);
    return SandboxServer::success(QVariant(), QStringLiteral("验证成功"));
  });

  server.addEndpoint(endpoint("register.do", {"appid", "password", "phone"}),
                     [](SandboxRequest& r) { return registerAccount(r, false); });
  // Built without the endpoint helper, and with no sign given.
  server.addEndpoint(SandboxEndpoint{.area = "user",
                                     .path = "wlp/mouser_618/registerForTaiwan.do",
                                     .encrypted = {"appid", "password", "phone"}},
                     [](SandboxRequest& r) { return registerAccount(r, true); });

  // The reverse of regCode.do: here the phone must already be registered.
  server.addEndpoint(endpoint("forgetpasscode.do", {"appid", "phone"}), [](SandboxRequest& r) {
    if (!SandboxUsers::of(r.server).byPhone(r.value("phone")))
      return SandboxServer::failure(QStringLiteral("该手机号未注册"));
    return SandboxServer::success(QVariant(), QStringLiteral("验证码已发送,请注意查收"));
  });

  server.addEndpoint(endpoint("updatePass.do", {"appid", "password", "phone"}),
                     [](SandboxRequest& r) {
                       // The code is checked first, then whether the phone is registered, then the
                       // password length; this order decides which error the app sees.
                       if (r.value("verifycode") != smsCode(r.server))
                         return SandboxServer::failure(kWrongCodeText);
                       QVariantMap* account = SandboxUsers::of(r.server).byPhone(r.value("phone"));
                       if (!account)
                         return SandboxServer::failure(QStringLiteral("该手机号未注册"));
                       if (!isGoodPassword(r.value("password")))
                         return SandboxServer::failure(QStringLiteral("密码长度应为6-16位"));
                       // The new password is written straight into the stored account record.
                       account->insert("password", r.value("password"));
                       return SandboxServer::success(QVariant(), QStringLiteral("密码重置成功"));
                     });

  server.addEndpoint(
      endpoint("bindPhone.do", {"account", "accountId", "appid", "password", "phone"}, user),
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        const QString phone = r.value("phone");
        if (!isMainlandPhone(phone))
          return SandboxServer::failure(QStringLiteral("手机号格式不正确"));
        // The code is optional here: it is checked only when regcode is in the form.
        if (r.params.contains("regcode") && r.value("regcode") != smsCode(r.server))
          return SandboxServer::failure(kWrongCodeText);
        if (!isGoodPassword(r.value("password")))
          return SandboxServer::failure(QStringLiteral("密码长度应为6-16位"));
        // Rebinding the user's own phone passes; a phone held by any other account is refused.
        QVariantMap* other = SandboxUsers::of(r.server).byPhone(phone);
        if (other && other != check.user)
          return SandboxServer::failure(QStringLiteral("该手机号已绑定其他帐号"));
        SandboxUsers::of(r.server).setPhone(*check.user, phone);
        // Binding also replaces the password, which gives a social account its first usable one.
        check.user->insert("password", r.value("password"));
        check.user->insert("isbindPhone", "1");
        return SandboxServer::success(QVariant(), QStringLiteral("绑定成功"));
      });

  server.addEndpoint(endpoint("queryUserDetail.do", {"accountId", "appid"}, user),
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       return ownRecord(r, *check.user, QStringLiteral("查询成功"));
                     });

  // The account's picture is served at /head/<accountId>, always its latest
  // upload (rows that copied an earlier address still show it); each upload
  // hands out a new address (?v=<n>) so that a cached picture is not reused.
  server.addEndpoint(
      endpoint("uploadhead.do", {"accountId", "appid"}, user), [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // Pairs of lowercase hex digits only; an empty text, an odd length or an uppercase digit
        // fails.
        static const QRegularExpression hex(QStringLiteral("^([0-9a-f]{2})+$"));
        const QString text = r.value("headportrait");
        // The length is checked before the pattern, two characters per byte: at most 131072
        // characters for 65536 bytes.
        if (text.size() > 2 * kMaxHeadBytes)
          return SandboxServer::failure(QStringLiteral("头像图片过大"));
        if (!hex.match(text).hasMatch())
          return SandboxServer::failure(QStringLiteral("头像上传失败"));
        const QString accountId = r.value("accountId");
        const QString bytesKey = "user/head/" + accountId;
        // Whether a picture was already stored is read before the new bytes are written, so the
        // route is added only on the account's first upload.
        const bool served = r.server.state().contains(bytesKey);
        r.server.state().insert(bytesKey, QByteArray::fromHex(text.toLatin1()));
        // The counter is shared by all accounts: the first upload on the server gets v=1, and the
        // next upload by anyone gets v=2.
        const int n = r.server.state().value("user/heads").toInt() + 1;
        r.server.state().insert("user/heads", n);
        const QString path = "/head/" + accountId;
        if (!served) {
          SandboxServer* server = &r.server;
          // The route captures a server pointer and the key, and reads the latest bytes on every
          // request.
          r.server.addRoute(path, [server, bytesKey](const HttpRequest&) {
            const QByteArray bytes = server->state().value(bytesKey).toByteArray();
            // Bytes starting FF D8 are served as JPEG, and anything else as PNG.
            const QByteArray type = bytes.startsWith("\xFF\xD8") ? "image/jpeg" : "image/png";
            return HttpResponse{200, type, bytes};
          });
        }
        const QString url = r.server.baseURL() + path + "?v=" + QString::number(n);
        check.user->insert("headportrait", url);
        return SandboxServer::successEncrypted(
            QVariantMap{{"headportrait", url}, {"accountId", r.value("accountId")}}, r.keys,
            QStringLiteral("头像上传成功"));
      });

  server.addEndpoint(
      SandboxEndpoint{.area = "user",
                      .path = "wlp/mouser_618/updateUserDetail.do",
                      .encrypted = {"accountId", "appid", "nickname", "linkname", "msisdn",
                                    "address", "bankno", "bankname", "realname", "qq", "email",
                                    "age", "sex", "income", "favorite", "occupation"},
                      .sign = user},
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // headportrait and pushid are absent from this list; each has its own endpoint.
        static const char* const kFields[] = {
            "nickname", "linkname", "msisdn", "address", "bankno", "bankname", "realname",
            "qq",       "email",    "age",    "sex",     "income", "favorite", "occupation"};
        // Every field is checked before any is written, so one field that is too long leaves the
        // whole record unchanged.
        for (const char* key : kFields)
          if (r.value(QString::fromLatin1(key)).size() > kMaxProfileText)
            return SandboxServer::failure(QStringLiteral("资料内容过长"));
        for (const char* key : kFields) {
          const QString name = QString::fromLatin1(key);
          // Only fields present in the form are written; a field sent empty clears the stored
          // value.
          if (r.params.contains(name)) check.user->insert(name, r.value(name));
        }
        return SandboxServer::success(QVariant(), QStringLiteral("资料修改成功"));
      });

  server.addEndpoint(
      endpoint("updateOldPass.do", {"accountId", "appid", "newpass", "oldpass"}, user),
      [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        // The old password is compared as plain text with the stored one.
        if (check.user->value("password").toString() != r.value("oldpass"))
          return SandboxServer::failure(QStringLiteral("原密码错误"));
        if (!isGoodPassword(r.value("newpass")))
          return SandboxServer::failure(QStringLiteral("密码长度应为6-16位"));
        check.user->insert("password", r.value("newpass"));
        return SandboxServer::success(QVariant(), QStringLiteral("密码修改成功"));
      });

  server.addEndpoint(endpoint("bindOtherAccount.do", {"account", "accountId", "appid"}, user),
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       if (r.value("account").isEmpty())
                         return SandboxServer::failure(QStringLiteral("第三方授权失败"));
                       // Only the flag is set; the sent account string is not stored.
                       check.user->insert("isbindOtherLogin", "1");
                       return SandboxServer::success(QVariant(), QStringLiteral("绑定成功"));
                     });

  server.addEndpoint(endpoint("updatePush.do", {"accountId", "appid"}, user),
                     [](SandboxRequest& r) {
                       const auto check = sandboxRequireUser(r);
                       if (check.failure) return *check.failure;
                       const QString pushid = r.value("pushid");
                       // An empty pushid is accepted and unbinds the account's device.
                       if (pushid.size() > kMaxPushId)
                         return SandboxServer::failure(QStringLiteral("推送标识有误"));
                       // The push service keeps the account's device registered.
                       QVariantMap bound = r.server.state().value("push/bound").toMap();
                       const QString before = check.user->value("pushid").toString();
                       // The old id is dropped only while it still points to this account, so a
                       // later binding by another account is kept.
                       if (bound.value(before) == r.value("accountId")) bound.remove(before);
                       // A pushid bound to another account is taken over by this one.
                       if (!pushid.isEmpty()) bound.insert(pushid, r.value("accountId"));
                       r.server.state().insert("push/bound", bound);
                       check.user->insert("pushid", pushid);
                       return SandboxServer::success(QVariant(), QStringLiteral("推送注册成功"));
                     });

  // "request": a JSON list of contacts {"name", "phone"}; the reply lists
  // those the server knows, each with "userId" and "type".
  server.addEndpoint(
      endpoint("matchingList.do", {"accountId", "appid"}, user), [](SandboxRequest& r) {
        const auto check = sandboxRequireUser(r);
        if (check.failure) return *check.failure;
        const QVariant contacts = QJsonDocument::fromJson(r.value("request").toUtf8()).toVariant();
        // Invalid JSON, or JSON that is not a list, ends here.
        if (contacts.typeId() != QMetaType::QVariantList)
          return SandboxServer::failure(QStringLiteral("通讯录格式有误"));
        // Accounts are users of the app ("WLP"); the sample's phone-only
        // numbers are known by phone ("PH").
        QSet<QString> phoneOnly;
        // The known numbers and the contacts are both reduced to digits, so spacing and
        // punctuation do not stop a match.
        for (const QString& known : r.server.sampleData("users/phoneOnly.json").toStringList())
          phoneOnly.insert(SandboxUsers::phoneDigits(known));
        QVariantList matches;
        for (const QVariant& v : contacts.toList()) {
          QVariantMap entry = v.toMap();
          const QString phone = entry.value("phone").toString();
          // A match with an account wins over a phone-only number.
          const QVariantMap* account = SandboxUsers::of(r.server).byPhone(phone);
          if (account) {
            entry.insert("userId", account->value("accountId"));
            entry.insert("type", "WLP");
          } else if (const QString digits = SandboxUsers::phoneDigits(phone);
                     !digits.isEmpty() && phoneOnly.contains(digits)) {
            entry.insert("userId", "ph" + digits);
            entry.insert("type", "PH");
          } else {
            // Contacts matching neither an account nor a phone-only number are left out of the
            // reply.
            continue;
          }
          matches.append(entry);
        }
        // The reply is built by hand with status "0", and its result is not encrypted.
        return SandboxServer::json(
            QVariantMap{{"status", "0"}, {"msg", QStringLiteral("匹配成功")}, {"result", matches}});
      });
}
