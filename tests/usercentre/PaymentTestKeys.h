#pragma once

#include <QByteArray>
#include <QString>

// RSA key pairs made for a test run, and a verifier for the order signature.
namespace PaymentTestKeys {
// A new key of `bits` as PKCS#8 PEM, and its public half as PEM.
void makePair(int bits, QByteArray* privatePem, QByteArray* publicPem);
// Writes a fresh 2048-bit pair into `dir` and names it in the settings.
void installSandboxPair(const QString& dir);
// Checks an escaped one-line Base64 signature of `text` with the public key.
bool verify(const QString& text, const QString& escapedSignature, const QByteArray& publicPem);
// The one-line Base64 RSA-SHA1 signature of `text` with the private key, percent-escaped as the
// signed order string carries it.
QString sign(const QString& text, const QByteArray& privatePem);
}  // namespace PaymentTestKeys
