#pragma once

#include <QString>

class IConfiguration;

// The passwords that guard the settings and the closing of the main window. They are only
// ever checked, so the store keeps a salted slow hash of each ("pbkdf2-sha256$<rounds>$<salt>$
// <hash>", Base64), never the text. Older installations stored them in the store's reversible
// form; such a value still passes the check until the passwords page next saves it as a hash.
inline const QString cPasswordsCategory = QStringLiteral("passwords");
inline const QString cPasswordsSection = QStringLiteral("Passwords");
inline const QString cConfigPasswordKey = QStringLiteral("Config");
inline const QString cShutdownPasswordKey = QStringLiteral("Shutdown");

// A new hash of the password with a random salt; the empty password stays empty (no guard).
QString HashGuardPassword(const QString& iPassword);
// The same form for a password that may be empty and still guards (an account's password).
QString HashSecret(const QString& iPassword);
bool IsGuardPasswordHash(const QString& iStored);
// Whether the typed text is the password that iStored holds, as a hash or as the text of an
// older store. Takes the same time wherever the texts differ.
bool VerifyGuardPassword(const QString& iTyped, const QString& iStored);

// What the store holds under the key: the hash, or an older value's text; empty for none.
QString ReadGuardPassword(IConfiguration& iConfig, const QString& iKey);
// Stores the hash of the password, or nothing (no guard) for the empty one.
void WriteGuardPassword(IConfiguration& iConfig, const QString& iKey, const QString& iPassword);
// Rewrites a value of an older store as a hash; a hash or no password stays as it is.
void UpgradeGuardPassword(IConfiguration& iConfig, const QString& iKey);
