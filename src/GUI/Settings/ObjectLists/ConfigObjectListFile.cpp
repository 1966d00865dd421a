/*
 * Writes configured objects as numbered INI sections and reads such a file back into a list.
 * Export leaves out stored passwords; import builds a separate list first and appends it to the
 * target at the end.
 */
#include "GUI/Settings/ObjectLists/ConfigObjectListFile.h"

#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"

#include <QSaveFile>

namespace {

// A value in the stored form of a password, which reads back as itself.
bool IsPasswordValue(const QString& iValue) {
    // The round trip tells a real stored password from a plain setting that merely begins with the
    // same prefix. If encoding the decoded text does not give the same value again, the line is
    // exported.
    return iValue.startsWith(QLatin1StringView("base64:")) &&
           EncodePassword(DecodePassword(iValue)) == iValue;
}

} // namespace

QStringList ConfigObjectListExportLines(const IConfigObjectListPtr& iObjects) {
    const IConfigValuesListPtr config = iObjects->GetConfig();
    const QString prefix = iObjects->GetSectionPrefix();
    QStringList lines;
    for (int i = 0; i < config->GetCount(); ++i) {
        // Numbers follow the place in the exported list and start at 0 without gaps, which the
        // import relies on. With the prefix "Item", two objects become [Item0] and [Item1].
        lines << QStringLiteral("[%1%2]").arg(prefix).arg(i);
        const IConfigValuesPtr values = config->GetItem(i);
        for (int l = 0; l < values->GetCount(); ++l) {
            const QString line = values->GetItem(l);
            // The value starts after the first equals sign, so "Key=x=y" is tested as "x=y". A
            // line without one is written unchanged.
            const qsizetype equals = line.indexOf(u'=');
            if (equals >= 0 && IsPasswordValue(line.mid(equals + 1)))
                continue;
            lines << line;
        }
    }
    return lines;
}

void SaveConfigObjectListExport(const QStringList& iLines, const QString& iFilename) {
    QSaveFile file(iFilename);
    QByteArray bytes;
    for (const QString& line : iLines)
        bytes += line.toUtf8() + "\r\n";
    // QSaveFile replaces the target only on commit, so a failed open or a short write leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(iFilename, file.errorString()));
}

int ImportConfigObjectList(const QString& iFilename, const IConfigObjectListPtr& ioTarget) {
    const TAutoSaveMemIniFile file(iFilename);
    const auto imported = std::dynamic_pointer_cast<IConfigObjectList>(ioTarget->CreateEmpty());
    if (!imported)
        throw EIntfCastError();
    const QString prefix = imported->GetSectionPrefix();
    auto sections = std::make_shared<TConfigStringListList>();
    for (int i = 0;; ++i) {
        const QString section = prefix + QString::number(i);
        // Reading ends at the first missing number: with sections 0, 1 and 3, only 0 and 1 are
        // imported. A file without section 0 gives no objects.
        if (!file.SectionExists(section))
            break;
        auto values = std::make_shared<TConfigStringList>();
        for (const QString& line : file.SectionLines(section))
            values->Add(line);
        sections->Add(values);
    }
    imported->SetConfig(sections);
    // Counted before Append, so the result does not depend on what that call does to the imported
    // list. Until then the target has received nothing, and an earlier exception adds no objects
    // to it.
    const int count = imported->GetCount();
    ioTarget->Append(imported, true);
    return count;
}
