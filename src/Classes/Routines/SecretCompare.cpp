#include "Classes/Routines/SecretCompare.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <openssl/crypto.h>

bool SecretsEqual(const QString& iSecret, const QString& iOther) {
    const QByteArray a = QCryptographicHash::hash(iSecret.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(iOther.toUtf8(), QCryptographicHash::Sha256);
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), std::size_t(a.size())) == 0;
}

// Qt's HMAC rather than the one-shot call of OpenSSL, which looks the algorithm up in a store
// that every thread locks: the servers make a tag for every request, on many threads at once.
QByteArray SecretTag(const QByteArray& iKey, const QString& iSecret) {
    return QMessageAuthenticationCode::hash(iSecret.toUtf8(), iKey, QCryptographicHash::Sha256);
}

bool SameTag(const QByteArray& iTag, const QByteArray& iOther) {
    return iTag.size() == iOther.size() &&
           CRYPTO_memcmp(iTag.constData(), iOther.constData(), std::size_t(iTag.size())) == 0;
}
