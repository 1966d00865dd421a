/*
 * Turns a password into stored text and back, using a key that is read from a file or first
 * written to it. Protect and Unprotect both go through LoadKey, which keeps the key in fKey after
 * its first success, and both hand their bytes to RunCipher. CreateKey only puts a file in place;
 * LoadKey then reads it back, so that processes starting together end up with the same key.
 * Protect raises on failure, while Unprotect answers with nothing when the text or the key does
 * not serve.
 */
#include "Classes/Config/PasswordKeyFile.h"

#include "Classes/Object/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Existing key files and stored passwords have these sizes built in: changing one makes them
// unreadable.
constexpr int cKeySize = 32;
constexpr int cNonceSize = 12;
constexpr int cTagSize = 16;
// Binds the cipher text to its use, so that nothing else protected with the same key
// can pass for a password.
constexpr QLatin1StringView cAssociatedData{"Ondalis password 1"};

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TCipherContext NewContext() {
    TCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw Exception(QStringLiteral("Cannot set up the password cipher"));
    return context;
}

// AES-256-GCM of iSize bytes from iInput to oOutput. Encrypting gives the tag in ioTag;
// decrypting checks the tag in ioTag and fails when the text or the key is not the one.
bool RunCipher(bool iEncrypt, const QByteArray& iKey, const unsigned char* iNonce,
               const unsigned char* iInput, int iSize, unsigned char* oOutput, unsigned char* ioTag) {
    TCipherContext context = NewContext();
    EVP_CIPHER_CTX* c = context.get();
    const int encrypt = iEncrypt ? 1 : 0;
    int length = 0;
    int finalLength = 0;
    // The order matters. The nonce length is set before the key and nonce, and the associated data
    // goes in, with a null output, before the text. The tag is supplied before the final step when
    // decrypting, but can be fetched only after it when encrypting. When decrypting, oOutput is
    // filled before the final step has checked the tag, so a caller must drop it on false.
    return EVP_CipherInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) == 1 &&
           EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, cNonceSize, nullptr) == 1 &&
           EVP_CipherInit_ex(c, nullptr, nullptr, reinterpret_cast<const unsigned char*>(iKey.constData()),
                             iNonce, encrypt) == 1 &&
           EVP_CipherUpdate(c, nullptr, &length,
                            reinterpret_cast<const unsigned char*>(cAssociatedData.data()),
                            int(cAssociatedData.size())) == 1 &&
           EVP_CipherUpdate(c, oOutput, &length, iInput, iSize) == 1 &&
           (iEncrypt || EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, cTagSize, ioTag) == 1) &&
           EVP_CipherFinal_ex(c, oOutput + length, &finalLength) == 1 &&
           (!iEncrypt || EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, cTagSize, ioTag) == 1);
}

// Clears a buffer that held a key or a password before it is freed.
class TWipe {
public:
    explicit TWipe(QByteArray& iBytes) : fBytes(iBytes) {}
    // data() detaches a shared array and would then clear only the new copy, so the array has to
    // be the sole owner of its buffer by now.
    ~TWipe() {
        if (!fBytes.isEmpty())
            OPENSSL_cleanse(fBytes.data(), fBytes.size());
    }
    TWipe(const TWipe&) = delete;
    TWipe& operator=(const TWipe&) = delete;

private:
    // A reference: declare the wipe after its array, so that it is destroyed first and the array
    // still exists.
    QByteArray& fBytes;
};

// The text of errno; std::strerror may share one buffer between threads.
QString ErrnoText() {
    return QString::fromLocal8Bit(std::generic_category().message(errno).c_str());
}

QString InstanceFileName(const QString& iInstanceName) {
    // "../studio 1" becomes ".._studio_1", then "_.._studio_1.key", which is neither a path nor a
    // hidden file; an empty name gives "default.key".
    QString name = iInstanceName.isEmpty() ? QStringLiteral("default") : iInstanceName;
    // The instance name comes from the command line: it names a file, never a path.
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.'))
            c = u'_';
    if (name.startsWith(u'.'))
        name.prepend(u'_');
    return name + QStringLiteral(".key");
}

} // namespace

TPasswordKeyFile::TPasswordKeyFile(QString iFilename) : fFilename(std::move(iFilename)) {
    Check(!fFilename.isEmpty(), "The password key file needs a name");
}

TPasswordKeyFile::~TPasswordKeyFile() {
    TWipe wipe(fKey);
}

QString TPasswordKeyFile::DefaultFilename(const QString& iInstanceName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ondalis/") + InstanceFileName(iInstanceName);
}

bool TPasswordKeyFile::LoadKey(bool iCreate) {
    // Once loaded, the key stays for the object's life; later changes to the file go unnoticed.
    if (!fKey.isEmpty())
        return true;
    QFile file(fFilename);
    if (!file.exists()) {
        if (!iCreate)
            return false;
        // Leaves fKey empty on purpose: the file read below may hold the key of another process
        // that was faster.
        CreateKey();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (!iCreate)
            return false;
        throw Exception(
            QStringLiteral("Cannot read the password key file %1: %2").arg(fFilename, file.errorString()));
    }
    // Asking for one byte more than a key exposes a file that is too long: it yields 33 bytes, not
    // 32.
    QByteArray key = file.read(cKeySize + 1);
    TWipe wipe(key);
    if (key.size() != cKeySize) {
        // Never replaced: every password protected so far depends on it.
        if (!iCreate)
            return false;
        throw Exception(QStringLiteral("The password key file %1 is damaged").arg(fFilename));
    }
    fKey = key;
    // The assignment shares one buffer between both arrays. With its own copy in fKey, the wipe
    // clears the buffer that was read into.
    fKey.detach();
    return true;
}

void TPasswordKeyFile::CreateKey() {
    const QFileInfo info(fFilename);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw Exception(QStringLiteral("Cannot create the folder %1 for the password key").arg(folder));
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }

    unsigned char key[cKeySize];
    if (RAND_bytes(key, cKeySize) != 1)
        throw Exception(QStringLiteral("Cannot draw a password key"));

    // Written in full under a temporary name (mkostemp gives mode 0600) and then linked
    // to its name, which fails when another process was faster: its key is kept.
    QByteArray temporary = QFile::encodeName(fFilename) + ".XXXXXX";
    // The temporary file lies in the key file's folder because a hard link cannot cross file
    // systems. mkostemp replaces the six X in place, so the array then holds the real name for
    // link and unlink.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        OPENSSL_cleanse(key, cKeySize);
        throw Exception(
            QStringLiteral("Cannot create the password key file %1: %2").arg(fFilename, ErrnoText()));
    }
    // Flushed to disk before it is linked, so that the final name appears only for a complete key.
    const bool written = ::write(fd, key, cKeySize) == cKeySize && ::fsync(fd) == 0;
    OPENSSL_cleanse(key, cKeySize);
    // Saved because close and unlink may change errno; the code that belongs to the failed step is
    // put back below for ErrnoText.
    const int writeError = errno;
    ::close(fd);
    const bool linked =
        written &&
        (::link(temporary.constData(), QFile::encodeName(fFilename).constData()) == 0 || errno == EEXIST);
    const int linkError = errno;
    ::unlink(temporary.constData());
    if (!linked) {
        errno = written ? linkError : writeError;
        throw Exception(
            QStringLiteral("Cannot create the password key file %1: %2").arg(fFilename, ErrnoText()));
    }
}

QString TPasswordKeyFile::Protect(const QString& iPassword) {
    LoadKey(true);
    QByteArray plain = iPassword.toUtf8();
    TWipe wipePlain(plain);

    // One buffer takes all three parts, and the cipher writes straight into it: 8 bytes of UTF-8
    // need 12 + 8 + 16 = 36 bytes, which is 48 characters of Base64 after the prefix.
    QByteArray result(cNonceSize + plain.size() + cTagSize, Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(result.data());
    auto* cipher = nonce + cNonceSize;
    if (RAND_bytes(nonce, cNonceSize) != 1)
        throw Exception(QStringLiteral("Cannot draw a password nonce"));

    const bool ok = RunCipher(true, fKey, nonce, reinterpret_cast<const unsigned char*>(plain.constData()),
                              int(plain.size()), cipher, cipher + plain.size());
    if (!ok)
        throw Exception(QStringLiteral("Cannot protect a password"));
    return cPrefix + QString::fromLatin1(result.toBase64());
}

std::optional<QString> TPasswordKeyFile::Unprotect(const QString& iStored) {
    if (!IsProtected(iStored))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(iStored.mid(cPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes is the least, an empty password. The key is asked for last, so malformed text does
    // not touch the key file, and false keeps a missing file from being created.
    if (!decoded || decoded.decoded.size() < cNonceSize + cTagSize || !LoadKey(false))
        return std::nullopt;
    const QByteArray& data = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const auto* cipher = nonce + cNonceSize;
    // The reverse of the layout in Protect: 36 bytes leave 36 - 12 - 16 = 8 of cipher text.
    const int cipherSize = int(data.size()) - cNonceSize - cTagSize;
    QByteArray tag = data.right(cTagSize);

    QByteArray plain(cipherSize, Qt::Uninitialized);
    TWipe wipePlain(plain);
    const bool ok =
        RunCipher(false, fKey, nonce, cipher, cipherSize, reinterpret_cast<unsigned char*>(plain.data()),
                  reinterpret_cast<unsigned char*>(tag.data()));
    if (!ok)
        return std::nullopt;
    return QString::fromUtf8(plain);
}
