/*
 * Turns passwords into salted PBKDF2 texts, checks typed passwords against them and keeps them in
 * the configuration store. Hashing and checking share one derivation, and SplitHash alone decides
 * whether a stored text counts as a hash; what it rejects is handled as a password's own text.
 * Reading therefore looks at the raw text first and decodes it only when it is no hash, and the
 * upgrade builds on that result.
 */
#include "Classes/Config/GuardPassword.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SecretCompare.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString cScheme = QStringLiteral("pbkdf2-sha256");
// Each hash carries its own count and is checked with that, so a change here affects new hashes
// only. It must not exceed cMaxRounds, or SplitHash would reject them.
constexpr int cRounds = 600000;
constexpr int cSaltSize = 16;
constexpr int cHashSize = 32;
// A stored count above this is no hash of ours: checking it would hang the prompt.
constexpr int cMaxRounds = 10000000;

QByteArray Derive(const QString& iPassword, const QByteArray& iSalt, int iRounds) {
    const QByteArray text = iPassword.toUtf8();
    QByteArray hash(cHashSize, '\0');
    if (PKCS5_PBKDF2_HMAC(text.constData(), int(text.size()),
                          reinterpret_cast<const unsigned char*>(iSalt.constData()), int(iSalt.size()),
                          iRounds, EVP_sha256(), cHashSize,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        throw Exception(QStringLiteral("The password could not be hashed"));
    return hash;
}

struct THashParts {
    int Rounds = 0;
    QByteArray Salt;
    QByteArray Hash;
};

std::optional<THashParts> SplitHash(const QString& iStored) {
    const QStringList parts = iStored.split(QLatin1Char('$'));
    // Base64 has no "$", so a hash splits into exactly four parts: scheme, rounds, salt and hash.
    if (parts.size() != 4 || parts[0] != cScheme)
        return std::nullopt;
    bool ok = false;
    THashParts result;
    result.Rounds = parts[1].toInt(&ok);
    if (!ok || result.Rounds < 1 || result.Rounds > cMaxRounds)
        return std::nullopt;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // VerifyGuardPassword compares cHashSize bytes without looking at the length, so a hash of
    // another size must not get through.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != cHashSize)
        return std::nullopt;
    result.Salt = salt.decoded;
    result.Hash = hash.decoded;
    return result;
}

} // namespace

QString HashGuardPassword(const QString& iPassword) {
    if (iPassword.isEmpty())
        return QString();
    return HashSecret(iPassword);
}

QString HashSecret(const QString& iPassword) {
    QByteArray salt(cSaltSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), cSaltSize) != 1)
        throw Exception(QStringLiteral("No random salt for the password"));
    return QStringList{cScheme, QString::number(cRounds), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(Derive(iPassword, salt, cRounds).toBase64())}
        .join(QLatin1Char('$'));
}

bool IsGuardPasswordHash(const QString& iStored) {
    return SplitHash(iStored).has_value();
}

bool VerifyGuardPassword(const QString& iTyped, const QString& iStored) {
    const std::optional<THashParts> parts = SplitHash(iStored);
    if (!parts)
        return SecretsEqual(iTyped, iStored);
    const QByteArray typed = Derive(iTyped, parts->Salt, parts->Rounds);
    return CRYPTO_memcmp(typed.constData(), parts->Hash.constData(), cHashSize) == 0;
}

QString ReadGuardPassword(IConfiguration& iConfig, const QString& iKey) {
    QString stored = iConfig.ReadString(cPasswordsCategory, cPasswordsSection, iKey, QString());
    if (stored.isEmpty() || IsGuardPasswordHash(stored))
        return stored;
    // An older value may be in an encoded form, so the same key is read again through
    // ReadPassword, which gives the password's text.
    return iConfig.ReadPassword(cPasswordsCategory, cPasswordsSection, iKey, QString());
}

void WriteGuardPassword(IConfiguration& iConfig, const QString& iKey, const QString& iPassword) {
    iConfig.WriteString(cPasswordsCategory, cPasswordsSection, iKey, HashGuardPassword(iPassword));
}

void UpgradeGuardPassword(IConfiguration& iConfig, const QString& iKey) {
    const QString stored = ReadGuardPassword(iConfig, iKey);
    // Without the second test a stored hash would be hashed again as if it were the password, and
    // the real password would no longer match.
    if (!stored.isEmpty() && !IsGuardPasswordHash(stored))
        WriteGuardPassword(iConfig, iKey, stored);
}
