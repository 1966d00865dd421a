#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Protects stored passwords with AES-256-GCM under a random key of this installation,
// kept in a file of mode 0600 outside the configuration folder, so that a copied or
// published configuration gives no password away. The protected form is "protected:"
// and the Base64 form of nonce, cipher text and tag. Not thread-safe: the configuration
// store serialises the calls.
class TPasswordKeyFile {
public:
    static constexpr QLatin1StringView cPrefix{"protected:"};

    explicit TPasswordKeyFile(QString iFilename);
    ~TPasswordKeyFile();
    TPasswordKeyFile(const TPasswordKeyFile&) = delete;
    TPasswordKeyFile& operator=(const TPasswordKeyFile&) = delete;

    // The key file of an instance under the user's configuration folder
    // ($XDG_CONFIG_HOME/ondalis/<instance>.key).
    static QString DefaultFilename(const QString& iInstanceName);

    const QString& GetFilename() const { return fFilename; }

    static bool IsProtected(const QString& iStored) { return iStored.startsWith(cPrefix); }

    // Creates the key file on first use (and its folder, mode 0700). Raises when the key
    // file cannot be created or is damaged.
    QString Protect(const QString& iPassword);
    // Nothing when the text is damaged, was protected with another key, or there is no
    // key file.
    std::optional<QString> Unprotect(const QString& iStored);

private:
    // Loads the key; with iCreate, makes one when there is no key file.
    bool LoadKey(bool iCreate);
    void CreateKey();

    QString fFilename;
    QByteArray fKey;
};
