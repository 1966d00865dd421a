#pragma once

#include "DB/Access/DBConnection.h"
#include "Playlist/Files/FileStorage.h"

#include <vector>

// Reads another system's file into the music database.
class IDBImporter : public virtual IFileStorage {
public:
    // oNewItems receives items to add to the database, oModifiedItems existing items whose
    // data the file changed; the caller saves both.
    virtual void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                            const IProgressIndicatorPtr& iProgressIndicator,
                            std::vector<IPlaylistItemPtr>& oNewItems,
                            std::vector<IPlaylistItemPtr>& oModifiedItems) = 0;
};
using IDBImporterPtr = std::shared_ptr<IDBImporter>;

// An import of a text file line by line: the progress steps for each line and shows the
// message that the line gave.
class TLineBasedDBImporter : public TBaseFileStorage, public virtual IDBImporter {
    ONDALIS_OBJECT(TLineBasedDBImporter, TBaseFileStorage)
public:
    using TBaseFileStorage::TBaseFileStorage;

    void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                    const IProgressIndicatorPtr& iProgressIndicator, std::vector<IPlaylistItemPtr>& oNewItems,
                    std::vector<IPlaylistItemPtr>& oModifiedItems) override;

protected:
    // Gives the line's message.
    virtual QString ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                              std::vector<IPlaylistItemPtr>& oNewItems,
                              std::vector<IPlaylistItemPtr>& oModifiedItems) = 0;
};
