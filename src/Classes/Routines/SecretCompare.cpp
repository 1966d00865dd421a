#include "Classes/Routines/SecretCompare.h"

#include <QCryptographicHash>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

bool SecretsEqual(const QString& iSecret, const QString& iOther) {
    const QByteArray a = QCryptographicHash::hash(iSecret.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(iOther.toUtf8(), QCryptographicHash::Sha256);
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), std::size_t(a.size())) == 0;
}

QByteArray SecretTag(const QByteArray& iKey, const QString& iSecret) {
    const QByteArray text = iSecret.toUtf8();
    QByteArray tag(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    HMAC(EVP_sha256(), iKey.constData(), int(iKey.size()),
         reinterpret_cast<const unsigned char*>(text.constData()), std::size_t(text.size()),
         reinterpret_cast<unsigned char*>(tag.data()), &size);
    tag.resize(int(size));
    return tag;
}

bool SameTag(const QByteArray& iTag, const QByteArray& iOther) {
    return iTag.size() == iOther.size() &&
           CRYPTO_memcmp(iTag.constData(), iOther.constData(), std::size_t(iTag.size())) == 0;
}
