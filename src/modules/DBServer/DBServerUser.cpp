/*
 * Checks a login and password against the stored digest, and loads and saves the fields of one
 * database user. Authenticate copies login and digest, then takes one of two ways: a digest that
 * looks like MD5 is compared directly and replaced on success, while another one is first tried
 * against the remembered tag and only then against the slow hash. The object's own lock guards the
 * copy and the replacement, and fCheckedLock guards the key, digest and tag of the fast check.
 * Authenticate takes these locks one after the other, never both at once.
 */
#include "modules/DBServer/DBServerUser.h"

#include "Classes/Config/GuardPassword.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SecretCompare.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace {

// Only lower-case hex of exactly 32 digits counts, which is the form MD5Digest produces. This test
// alone decides which check Authenticate uses.
bool IsMD5Digest(const QString& iDigest) {
    static const QRegularExpression cHex(QStringLiteral("^[0-9a-f]{32}$"));
    return cHex.match(iDigest).hasMatch();
}

QByteArray MD5Digest(const QString& iPassword) {
    return QCryptographicHash::hash(iPassword.toUtf8(), QCryptographicHash::Md5).toHex();
}

// The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
// sides. Its running time does not depend on where the bytes differ.
bool SameBytes(const QByteArray& iA, const QByteArray& iB) {
    return iA.size() == iB.size() &&
           CRYPTO_memcmp(iA.constData(), iB.constData(), std::size_t(iA.size())) == 0;
}

} // namespace

QString TDBServerUser::GetLogin() {
    return GetLocked(fLogin);
}

void TDBServerUser::SetLogin(const QString& iValue) {
    SetLocked(fLogin, iValue);
}

QString TDBServerUser::GetPassword() {
    return GetLocked(fPassword);
}

void TDBServerUser::SetPassword(const QString& iPassword) {
    SetLocked(fPassword, HashSecret(iPassword));
}

QString TDBServerUser::GetDescription() {
    return GetLocked(fDescription);
}

void TDBServerUser::SetDescription(const QString& iValue) {
    SetLocked(fDescription, iValue);
}

TDBUserLevel TDBServerUser::GetUserLevel() {
    return GetLocked(fUserLevel);
}

void TDBServerUser::SetUserLevel(TDBUserLevel iValue) {
    SetLockedWithDetails(fUserLevel, iValue, ~std::uint32_t{0});
}

bool TDBServerUser::Authenticate(const QString& iUser, const QString& iPassword) {
    QString login, digest;
    {
        // Login and digest are copied under one lock, so they belong together, and the hashing
        // below holds up no writer.
        TReadLocker lock(*this);
        login = fLogin;
        digest = fPassword;
    }
    if (login != iUser || digest.isEmpty())
        return false;
    if (IsMD5Digest(digest)) {
        if (!SameBytes(MD5Digest(iPassword), digest.toLatin1()))
            return false;
        // The old digest has done its last check: the next save stores the slow form.
        const QString upgraded = HashSecret(iPassword);
        TUpdateLocker lock(*this);
        // The password may have been changed while the new hash was computed. The upgrade is
        // stored only over the digest that was checked, so a newer password is not overwritten.
        if (fPassword == digest) {
            fPassword = upgraded;
            fChanged |= fDefaultChangedDetails;
        }
        return true;
    }
    const QByteArray tag = CheckTag(iPassword);
    if (PassedBefore(digest, tag))
        return true;
    if (!VerifyGuardPassword(iPassword, digest))
        return false;
    // Only a success is remembered. A wrong password goes through the slow check each time and
    // does not displace the remembered pair.
    RememberPassed(digest, tag);
    return true;
}

// The key is made on first use and then kept, since tags can be compared only when they come from
// the same key.
QByteArray TDBServerUser::CheckTag(const QString& iPassword) {
    QByteArray key;
    {
        std::lock_guard lock(fCheckedLock);
        if (fCheckedKey.isEmpty()) {
            fCheckedKey.resize(32);
            if (RAND_bytes(reinterpret_cast<unsigned char*>(fCheckedKey.data()), int(fCheckedKey.size())) !=
                1)
                throw EMessage(QStringLiteral("No random key for the password check"));
        }
        key = fCheckedKey;
    }
    // Every request of the user makes a tag: the lock is not held while it is made.
    return SecretTag(key, iPassword);
}

// The digest is compared as well as the tag, so a new password makes the old tag useless without
// any reset. Before the first success the remembered digest is empty, and Authenticate has already
// turned empty digests away.
bool TDBServerUser::PassedBefore(const QString& iDigest, const QByteArray& iTag) {
    std::lock_guard lock(fCheckedLock);
    return fCheckedDigest == iDigest && SameBytes(fCheckedTag, iTag);
}

void TDBServerUser::RememberPassed(const QString& iDigest, const QByteArray& iTag) {
    std::lock_guard lock(fCheckedLock);
    fCheckedDigest = iDigest;
    fCheckedTag = iTag;
}

QString TDBServerUser::GenerateRandomPassword() {
    static constexpr char cAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // The subtraction drops the terminating zero, leaving 57 characters. 256 % 57 is 28, so bytes
    // from 228 up are drawn again and each character has four byte values: byte 200 gives index
    // 29, the letter f.
    constexpr int cSize = sizeof cAlphabet - 1;
    QString result;
    while (result.size() < 12) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            throw EMessage(QStringLiteral("No random source for a password"));
        // Bytes beyond the last whole multiple of the alphabet would favour its beginning.
        if (byte < 256 - 256 % cSize)
            result.append(QLatin1Char(cAlphabet[byte % cSize]));
    }
    return result;
}

QString TDBServerUser::DoGetCaption() {
    TReadLocker lock(*this);
    // The two-argument arg fills both places in one pass, so a "%2" inside the login stays as it
    // is.
    return fDescription.isEmpty() ? fLogin : QStringLiteral("%1 (%2)").arg(fLogin, fDescription);
}

void TDBServerUser::DoGetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("Login"), fLogin);
    iValues->WriteString(QStringLiteral("Password"), fPassword);
    iValues->WriteString(QStringLiteral("Description"), fDescription);
    iValues->WriteString(QStringLiteral("UserLevel"), TEnum<TDBUserLevel>::ToKey(fUserLevel));
}

void TDBServerUser::DoSetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoSetConfig(iValues);
    fLogin = iValues->ReadString(QStringLiteral("Login"), QString());
    // The entry holds the digest that DoGetConfig wrote, so it goes straight into the field.
    // SetPassword would hash it a second time.
    fPassword = iValues->ReadString(QStringLiteral("Password"), QString());
    fDescription = iValues->ReadString(QStringLiteral("Description"), QString());
    // A stored entry without a level was written when new logins were administrators.
    if (!TEnum<TDBUserLevel>::FromKey(
            iValues->ReadString(QStringLiteral("UserLevel"), QStringLiteral("Admin")), fUserLevel))
        fUserLevel = TDBUserLevel::ulReadOnly;
}
