/*
 * Builds the filter strings for file dialogs by joining translated descriptions and fixed patterns
 * with "|". Only the descriptive words pass through Translate; the product name, patterns and
 * separators stay the same in every language.
 */
#include "Classes/FileData/FileFilters.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

namespace {
// Has no "|" at either end, so it must come last and the text before it must end with one.
QString AllFiles() {
    return Translate("All files") + QStringLiteral("|*.*");
}
} // namespace

QString DesktopOpenFileFilter() {
    // The first pair covers both extensions at once; the next two offer them singly.
    return Translate("All supported files") + QStringLiteral("|*.kxd;*.kxt|") + QStringLiteral("CORAVEL ") +
           Translate("desktop or template") + QStringLiteral(" (*.kxd;*.kxt)|*.kxd;*.kxt|") +
           QStringLiteral("CORAVEL ") + Translate("desktop") + QStringLiteral(" (*.kxd)|*.kxd|") +
           QStringLiteral("CORAVEL ") + Translate("desktop template") + QStringLiteral(" (*.kxt)|*.kxt|") +
           AllFiles();
}

QString DesktopSaveFileFilter() {
    return QStringLiteral("CORAVEL ") + Translate("desktop") + QStringLiteral(" (*.kxd)|*.kxd|") +
           QStringLiteral("CORAVEL ") + Translate("desktop template") + QStringLiteral(" (*.kxt)|*.kxt|") +
           AllFiles();
}

QString ScriptFileFilter() {
    return QStringLiteral("CORAVEL ") + Translate("Script files") + QStringLiteral(" (*.kxs)|*.kxs|") +
           AllFiles();
}

QString ActionListFileFilter() {
    return QStringLiteral("CORAVEL ") + Translate("Action List") + QStringLiteral(" (*.kxa)|*.kxa|") +
           AllFiles();
}

QString AudioFileFilter(const IStringsPtr& iExtensions) {
    QStringList patterns;
    // The count and the items are read within one read section, so that the index stays valid for
    // the list.
    iExtensions->BeginRead();
    for (int i = 0; i < iExtensions->GetCount(); ++i)
        patterns.append(QStringLiteral("*.") + iExtensions->GetItem(i));
    iExtensions->EndRead();
    const QString list = patterns.join(u';');
    // The joined patterns serve twice, as text in the parentheses and as the pattern: "mp3" and
    // "ogg" give "*.mp3;*.ogg" in both places.
    return Translate("Audio files") + QStringLiteral(" (") + list + QStringLiteral(")|") + list +
           QStringLiteral("|") + AllFiles();
}

QString AudioFileFilter(const IInstanceDataPtr& iInstance) {
    return AudioFileFilter(iInstance->GetFactory().GetAudioFileExtensions());
}
