/*
 * Reads a small INI text into a map and looks up folder settings in it. The loaders fill the map
 * under keys joined from section and name, and ReadLocalSetting tries up to three sections in
 * turn, fills in placeholders and returns a folder path. A file that cannot be opened gives empty
 * settings, so lookups then return empty text.
 */
#include "Classes/Config/LocalSettings.h"

#include "Classes/Routines/PathRoutines.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

namespace {
// Lower case makes lookups ignore case. The line feed cannot occur in a parsed name, so section
// "ab" with key "c" stays apart from "a" with "bc".
QString Key(const QString& iSection, const QString& iKey) {
    return iSection.toLower() + QLatin1Char('\n') + iKey.toLower();
}
} // namespace

TLocalSettings TLocalSettings::LoadFromFile(const QString& iFilename) {
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        return TLocalSettings();
    QByteArray data = file.readAll();
    // A UTF-8 byte-order mark is honoured, anything else is read as UTF-8 as well: the
    // file only holds folder names.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    return LoadFromText(QString::fromUtf8(data));
}

TLocalSettings TLocalSettings::LoadFromText(const QString& iText) {
    TLocalSettings settings;
    QString section;
    for (QString line : iText.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        // Trimmed before the quotes are taken off, so blanks inside the quotes survive.
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                                  (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
            value = value.mid(1, value.size() - 2);
        const QString key = Key(section, line.left(equals).trimmed());
        // The first of two equal keys in a section wins, as with the platform's INI reader.
        if (!settings.fValues.contains(key))
            settings.fValues.insert(key, value);
    }
    return settings;
}

QString TLocalSettings::Value(const QString& iSection, const QString& iKey) const {
    return fValues.value(Key(iSection, iKey));
}

QString TLocalSettings::ReadLocalSetting(const QString& iKey, const QString& iComputerName,
                                         const QString& iRelease) const {
    // An empty value counts as absent, so the search moves on to the computer's own section and
    // then to "All".
    QString value = Value(QStringLiteral("VELMAR CORAVEL"), iKey);
    if (value.isEmpty() && !iComputerName.isEmpty())
        value = Value(iComputerName, iKey);
    if (value.isEmpty())
        value = Value(QStringLiteral("All"), iKey);
    if (value.isEmpty())
        return QString();
    value.replace(QStringLiteral("$RELEASE"), iRelease);
    value.replace(QStringLiteral("$HOSTNAME"), iComputerName);
    return IncludeTrailingDelimiter(LocalPathFromStored(value));
}
