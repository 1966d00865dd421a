#pragma once

#include "DB/Access/LineBasedDBImporter.h"

class TAccessDatabaseFile;

// An import of one table of an Access database file: the progress steps for each row and
// shows the message that the row gave. The rows go into the caller's lists as they are
// read, so that those done before a failure stay there.
class TBaseMDBDBImporter : public TBaseFileStorage, public virtual IDBImporter {
    ONDALIS_OBJECT(TBaseMDBDBImporter, TBaseFileStorage)
public:
    using TBaseFileStorage::TBaseFileStorage;

    void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                    const IProgressIndicatorPtr& iProgressIndicator, std::vector<IPlaylistItemPtr>& oNewItems,
                    std::vector<IPlaylistItemPtr>& oModifiedItems) override;

protected:
    // Gives the message of iRow, the current row of the table.
    virtual QString ImportRecord(const IDBConnectionPtr& iConnection, const TAccessDatabaseFile& iRow,
                                 std::vector<IPlaylistItemPtr>& oModifiedItems,
                                 std::vector<IPlaylistItemPtr>& oNewItems) = 0;
    virtual QString GetTableName() = 0;
};
