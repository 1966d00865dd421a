#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

#include "Classes/Interfaces/DatabaseInterface.h"

void TDatabaseScheduleImporter::BeginImport(const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                                            const IDatabasePtr& iReferenceDatabase) {
    TLineBasedPlaylistImporter::BeginImport(iPlaylist, iHour, iBlock, iReferenceDatabase);
    fDBConnection = std::dynamic_pointer_cast<IDBConnection>(iReferenceDatabase);
    fUseExternalIDs = fDBConnection && fDBConnection->GetOptions().Contains(TDBOption::dboUseExternalIDs);
}

IPlaylistItemPtr TDatabaseScheduleImporter::CreateItemByExternalID(const QString& iID) {
    if (!fDBConnection)
        throw EInvalidLine(QStringLiteral("Create by External ID requires a OndalisDB connection"));
    // The connection fetches items by their database ID only.
    throw EMessage(QStringLiteral("Item with external ID %1 cannot be fetched from this database").arg(iID));
}

IPlaylistItemPtr TDatabaseScheduleImporter::ScheduledItem(const QString& iID,
                                                          const IDatabasePtr& iReferenceDatabase) {
    try {
        if (fUseExternalIDs)
            return CreateItemByExternalID(iID);
        return iReferenceDatabase->CreatePlaylistItem(iID);
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        fWarnings->Add(message);
        return ErrorDummy(message);
    }
}

void TDatabaseScheduleImporter::MarkStart(const IPlaylistItemPtr& iItem, int iHour, int iBlock,
                                          int iRequestedHour, TDateTime iTime) {
    if ((iHour != fLastHour || iBlock != fLastBlock) && iRequestedHour == -1) {
        iItem->SetTiming(TTiming::timHard);
        iItem->SetFixTime(iTime);
        iItem->SetCustomized(true);
    }
    fLastHour = iHour;
    fLastBlock = iBlock;
}
