/*
 * Picks the storage class that handles a playlist file and builds the filter text for file
 * dialogs, both from the classes registered in the instance's factory. A newly registered importer
 * thus shows up in the dialogs without a change here.
 */
#include "Playlist/Files/PlaylistStorage.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>

// The first match in factory order wins. A given iFilter is compared with the class ID and the
// extension is then ignored, so a file with an unusual name can still be read. Without a match it
// throws and does not return null.
IFileStorageClassPtr FindPlaylistStorageClass(const IInstanceDataPtr& iInstance,
                                              const TInterfaceID& iInterface, const QString& iFilename,
                                              const QString& iFilter) {
    // Takes what follows the last dot: "day.m3u.bak" is looked up as "bak".
    const QString extension = QFileInfo(iFilename).suffix();
    for (const IFactoryClassPtr& factoryClass : iInstance->GetFactory().GetClasses(iInterface)) {
        const auto storageClass = std::dynamic_pointer_cast<IFileStorageClass>(factoryClass);
        if (!storageClass)
            continue;
        if (iFilter.isEmpty() ? storageClass->SupportsExtension(extension)
                              : storageClass->GetClassID() == iFilter)
            return storageClass;
    }
    if (!iFilter.isEmpty())
        throw EMessage(Translate("Unknown file filter: %1").arg(iFilter));
    throw EMessage(Translate("Unknown file extension: %1")
                       .arg(extension.isEmpty() ? QString() : QLatin1Char('.') + extension));
}

// Names and patterns alternate between bars. Two kinds A and B give "All supported
// files|*.a;*.b|A|*.a|B|*.b|All files|*.*".
QString PlaylistFileFilter(const IInstanceDataPtr& iInstance, std::vector<IFileStorageClassPtr>& oClasses) {
    QString perKind;
    QStringList allPatterns;
    for (const IFactoryClassPtr& factoryClass : iInstance->GetFactory().GetClasses<IPlaylistImporter>()) {
        const auto storageClass = std::dynamic_pointer_cast<IFileStorageClass>(factoryClass);
        if (!storageClass)
            continue;
        const IStringsPtr filter = storageClass->GetFileFilter();
        for (int i = 0; i < filter->GetCount(); ++i) {
            // One entry for each kind, so a class with two kinds stands here twice. If the caller
            // passes an empty vector, oClasses[0] belongs to the second dialog entry, right after
            // "All supported files"; the closing "All files" has no class.
            oClasses.push_back(storageClass);
            const QString patterns = filter->GetValueFromIndex(i);
            perKind += filter->GetName(i) + QLatin1Char('|') + patterns + QLatin1Char('|');
            allPatterns.append(patterns);
        }
    }
    return Translate("All supported files") + QLatin1Char('|') + allPatterns.join(QLatin1Char(';')) +
           QLatin1Char('|') + perKind + Translate("All files") + QStringLiteral("|*.*");
}

QString PlaylistOpenFileFilter(const IInstanceDataPtr& iInstance) {
    std::vector<IFileStorageClassPtr> classes;
    return PlaylistFileFilter(iInstance, classes);
}

// If loading throws, the new playlist is dropped and the caller gets no half-filled one.
IPlaylistPtr CreatePlaylistFromFile(const IInstanceDataPtr& iInstance, const QString& iFilename) {
    const IPlaylistPtr result = CreateObject<TPlaylist>(iInstance, false);
    result->LoadFromFile(iFilename);
    return result;
}
