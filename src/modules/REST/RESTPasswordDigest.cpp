/*
 * Makes and checks the password digests of REST accounts. VerifyRESTPassword tells by the form of
 * the stored text whether the current hash or the old MD5 digest has to be checked.
 */
#include "modules/REST/RESTPasswordDigest.h"

#include "Classes/Config/GuardPassword.h"
#include "Classes/Routines/AnsiCodePage.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <openssl/crypto.h>

namespace {

const QByteArray cLegacySaltWord = QByteArrayLiteral("Ondalisr");

} // namespace

QString RESTPasswordDigest(const QString&, const QString& iPassword) {
    return HashSecret(iPassword);
}

QString LegacyRESTPasswordDigest(const QString& iUser, const QString& iPassword) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The order of the three parts and their ANSI bytes belong to the stored format: with any
    // change, existing old digests would no longer match.
    hash.addData(StringToAnsi(iUser));
    hash.addData(cLegacySaltWord);
    hash.addData(StringToAnsi(iPassword));
    return QString::fromLatin1(hash.result().toHex());
}

bool IsLegacyRESTPasswordDigest(const QString& iDigest) {
    static const QRegularExpression cHex(QStringLiteral("^[0-9a-f]{32}$"));
    return cHex.match(iDigest).hasMatch();
}

bool VerifyRESTPassword(const QString& iUser, const QString& iPassword, const QString& iDigest) {
    if (IsGuardPasswordHash(iDigest))
        return VerifyGuardPassword(iPassword, iDigest);
    // An empty digest or one of neither form ends here, before anything is compared.
    if (!IsLegacyRESTPasswordDigest(iDigest))
        return false;
    const QByteArray given = LegacyRESTPasswordDigest(iUser, iPassword).toLatin1();
    const QByteArray stored = iDigest.toLatin1();
    return CRYPTO_memcmp(given.constData(), stored.constData(), std::size_t(stored.size())) == 0;
}
