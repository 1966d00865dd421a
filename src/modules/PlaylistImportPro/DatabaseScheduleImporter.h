#pragma once

#include "DB/Access/DBConnection.h"
#include "Playlist/Files/LineBasedPlaylistImporter.h"

#include <optional>

// The base of the day files of scheduling systems whose lines name items of the music
// database: by external ID when the reference database is a connection that uses them,
// else by database ID. In a whole day the first item of each hour starts hard fixed at
// the full hour.
class TDatabaseScheduleImporter : public TLineBasedPlaylistImporter {
    ONDALIS_OBJECT(TDatabaseScheduleImporter, TLineBasedPlaylistImporter)
public:
    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    void BeginImport(const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                     const IDatabasePtr& iReferenceDatabase) override;
    // The database's item, or, when the database fails, a warning and a dummy titled with
    // its message.
    IPlaylistItemPtr ScheduledItem(const QString& iID, const IDatabasePtr& iReferenceDatabase);
    // The item that external ID names in the connection; fails without one. When the
    // database is set to create error items ("AutoCreateErrorItem"), an ID it does not know
    // gives an error item that it saves into its folder for them ("AutoCreateErrorItemFolder").
    IPlaylistItemPtr CreateItemByExternalID(const QString& iID);
    // Hard fixed at iTime when the line starts a new hour (or block, with iBlock) of a
    // whole day.
    void MarkStart(const IPlaylistItemPtr& iItem, int iHour, int iBlock, int iRequestedHour, TDateTime iTime);

    IDBConnectionPtr fDBConnection;
    bool fUseExternalIDs = false;

private:
    bool AutoCreateErrorItem();

    std::optional<bool> fAutoCreateErrorItem;
    QString fAutoCreateErrorItemFolder;
};
