/*
 * Builds a file dialog's name filters from the "description=patterns" lines of the registered
 * storage classes.
 */
#include "GUI/Browsers/PlaylistFileFilter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QStringList PlaylistFileFilters(const IInstanceDataPtr& iInstance, const TInterfaceID& iStorages,
                                bool iOpen) {
    QStringList filters;
    QStringList patterns;
    for (const IFactoryClassPtr& storageClass : iInstance->GetFactory().GetClasses(iStorages)) {
        const auto storage = std::dynamic_pointer_cast<IFileStorageClass>(storageClass);
        if (!storage)
            continue;
        const IStringsPtr lines = storage->GetFileFilter();
        for (int i = 0; i < lines->GetCount(); ++i) {
            // A line "Lists (*.abc)=*.abc;*.abd" gives the filter "Lists (*.abc)" and the patterns
            // "*.abc" and "*.abd"; what follows the first '=' belongs to the patterns.
            const QString line = lines->GetItem(i);
            filters << line.section(QLatin1Char('='), 0, 0);
            patterns << line.section(QLatin1Char('='), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
    }
    // Two storages may name the same pattern; the combined filter lists it once, separated by
    // spaces as Qt expects.
    patterns.removeDuplicates();
    if (iOpen && !patterns.isEmpty())
        filters.prepend(Translate("All playlists (%1)").arg(patterns.join(QLatin1Char(' '))));
    filters << Translate("All files (*)");
    return filters;
}
