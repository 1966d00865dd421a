#include "Classes/Routines/SecretCompare.h"

#include <QCryptographicHash>

#include <openssl/crypto.h>

bool SecretsEqual(const QString& iSecret, const QString& iOther) {
    const QByteArray a = QCryptographicHash::hash(iSecret.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(iOther.toUtf8(), QCryptographicHash::Sha256);
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), std::size_t(a.size())) == 0;
}
