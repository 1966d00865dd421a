/*
 * Keeps a list of folders in the configuration as items numbered from 0 without gaps.
 */
#include "GUI/Browsers/QuickFolders.h"

#include "Classes/Config/Configuration.h"

namespace {

const QString cCategory = QStringLiteral("gui");
const QString cSection = QStringLiteral("HotDirs");

QString ItemKey(int iIndex) {
    return QStringLiteral("Item%1").arg(iIndex);
}

} // namespace

QStringList ReadQuickFolders(IConfiguration& iConfig) {
    QStringList folders;
    for (int i = 0;; ++i) {
        const QString entry = iConfig.ReadString(cCategory, cSection, ItemKey(i), QString());
        if (entry.isEmpty())
            return folders;
        folders << entry;
    }
}

void WriteQuickFolders(IConfiguration& iConfig, const QStringList& iFolders) {
    // With three folders stored and two written, Item2 would otherwise still be read.
    iConfig.EraseSection(cCategory, cSection);
    // An empty entry would end the list for every reader.
    int index = 0;
    // The index grows with written entries alone: "a", "", "b" become Item0 and Item1.
    for (const QString& folder : iFolders)
        if (!folder.isEmpty())
            iConfig.WriteString(cCategory, cSection, ItemKey(index++), folder);
}
