#pragma once

#include <QHash>
#include <QString>

// "LocalSettings.ini" beside the program: read only, never written by the system. A key is
// looked up in the sections "VELMAR CORAVEL", then the computer's network name, then
// "All"; the first non-empty value wins. Names of sections and keys compare without
// regard to case, as the INI files of other systems expect.
class TLocalSettings {
public:
    TLocalSettings() = default;
    // A missing or unreadable file gives settings without values.
    static TLocalSettings LoadFromFile(const QString& iFilename);
    static TLocalSettings LoadFromText(const QString& iText);

    // The value with "$RELEASE" (the version as major.minor) and "$HOSTNAME" replaced and a
    // trailing '/' added; empty when no section has one.
    QString ReadLocalSetting(const QString& iKey, const QString& iComputerName,
                             const QString& iRelease) const;

private:
    QString Value(const QString& iSection, const QString& iKey) const;
    QHash<QString, QString> fValues; // "section\nkey" in lower case → value
};
