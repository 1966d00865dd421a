// The INI store over files as installations leave them (edited by hand, written by older
// versions, in any encoding): the file must load, write back as bytes that load as the
// same file, and every value read through the store must write and read back unchanged.

#include "FuzzSupport.h"

#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Config/IniFileConfiguration.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace {

constexpr int cMaxSections = 32;
constexpr int cMaxKeys = 32;

// The key of a "key=value" line; lines without "=" have none.
QString KeyOf(const QString& iLine) {
    const qsizetype equals = iLine.indexOf(u'=');
    return equals < 0 ? QString() : iLine.left(equals);
}

void ReadEverything(IConfiguration& iStore, const QString& iCategory, const QString& iSection,
                    const QString& iKey) {
    iStore.ReadString(iCategory, iSection, iKey, QString());
    iStore.ReadInteger(iCategory, iSection, iKey, -1);
    iStore.ReadFloat(iCategory, iSection, iKey, -1);
    iStore.ReadOnOff(iCategory, iSection, iKey, false);
    iStore.ReadColor(iCategory, iSection, iKey, 0);
    iStore.ReadPassword(iCategory, iSection, iKey, QString());
    TFontSettings font;
    iStore.ReadFont(iCategory, iSection, iKey, font);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QString folder = FuzzFolder() + QStringLiteral("/ini");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/config"));
    const QString configFolder = folder + QStringLiteral("/config");
    const QString keyFile = folder + QStringLiteral("/test.key");
    const QString original = FuzzWriteFile(QStringLiteral("ini/config/fuzz.ini"), FuzzBytes(iData, iSize));

    // The file itself: what it writes must load as what it held.
    const TAutoSaveMemIniFile file(original);
    const QByteArray written = file.ToBytes();
    const TAutoSaveMemIniFile reloaded(FuzzWriteFile(QStringLiteral("again.ini"), written));
    if (reloaded.ToBytes() != written)
        FuzzFailure("the written file loads as another file", QString::fromUtf8(written));
    if (reloaded.SectionNames() != file.SectionNames())
        FuzzFailure("the written file has other sections", QString::fromUtf8(written));

    // The store over the file: every read, and each text written back to another category
    // and read again after the store reloads its files.
    const QStringList sections = file.SectionNames().mid(0, cMaxSections);
    struct TValue {
        QString Section, Key, Text;
    };
    std::vector<TValue> values;
    QSet<QString> seen;
    {
        TIniFileConfiguration store(configFolder, keyFile);
        for (const QString& section : sections) {
            const QStringList lines = file.SectionLines(section);
            for (const QString& line : lines.mid(0, cMaxKeys)) {
                const QString key = KeyOf(line);
                ReadEverything(store, QStringLiteral("fuzz"), section, key);
                // The first line of a key is the one that reads.
                const QString id = (section + u'\n' + key).toCaseFolded();
                if (!key.isEmpty() && !seen.contains(id)) {
                    seen.insert(id);
                    values.push_back(
                        {section, key, store.ReadString(QStringLiteral("fuzz"), section, key, QString())});
                }
            }
            store.ReadSectionValues(QStringLiteral("fuzz"), section)->GetCount();
            store.ReadSectionItems(QStringLiteral("fuzz"), section)->GetCount();
            QString prefix = section;
            while (!prefix.isEmpty() && prefix.back().isDigit())
                prefix.chop(1);
            store.ReadMultiSectionValues(QStringLiteral("fuzz"), prefix)->GetCount();
        }
        store.GetSections(QStringLiteral("fuzz"))->GetCount();
        for (const TValue& value : values) {
            // A UTF-16 file may hold unpaired surrogates, which no UTF-8 file can: those
            // values are written with a replacement character.
            if (!(value.Section + value.Key + value.Text).isValidUtf16())
                continue;
            try {
                store.WriteString(QStringLiteral("copy"), value.Section, value.Key, value.Text);
            } catch (const Exception& error) {
                FuzzFailure("a value read from the store cannot be written back",
                            value.Section + u'/' + value.Key + u'=' + value.Text + u'\n' + error.Message());
            }
        }
        store.Flush();
    }
    TIniFileConfiguration store(configFolder, keyFile);
    for (const TValue& value : values) {
        if (!(value.Section + value.Key + value.Text).isValidUtf16())
            continue;
        const QString stored = store.ReadString(QStringLiteral("fuzz"), value.Section, value.Key, QString());
        const QString copied = store.ReadString(QStringLiteral("copy"), value.Section, value.Key, QString());
        if (copied != stored)
            FuzzFailure("a value written to the store reads back as another",
                        value.Section + u'/' + value.Key + u'\n' + stored + u'\n' + copied);
    }
    return 0;
}
