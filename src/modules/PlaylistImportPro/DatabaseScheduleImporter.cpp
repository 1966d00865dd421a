/*
 * Looks up the items that schedule lines name and marks where a new hour or block begins.
 * BeginImport has to run first, as it sets the connection and ID mode and forgets the settings
 * cached by the previous import. The two lookups differ in failure: ScheduledItem answers with a
 * warning and a dummy, while CreateItemByExternalID throws or has the database save a placeholder.
 */
#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Playlist/Items/ErrorPlaylistItem.h"

void TDatabaseScheduleImporter::BeginImport(const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                                            const IDatabasePtr& iReferenceDatabase) {
    TLineBasedPlaylistImporter::BeginImport(iPlaylist, iHour, iBlock, iReferenceDatabase);
    fDBConnection = std::dynamic_pointer_cast<IDBConnection>(iReferenceDatabase);
    fUseExternalIDs = fDBConnection && fDBConnection->GetOptions().Contains(TDBOption::dboUseExternalIDs);
    // The database's settings are read when the first lookup fails, once per import.
    fAutoCreateErrorItem.reset();
    fAutoCreateErrorItemFolder.clear();
}

IPlaylistItemPtr TDatabaseScheduleImporter::CreateItemByExternalID(const QString& iID) {
    if (!fDBConnection)
        throw EInvalidLine(QStringLiteral("Create by External ID requires a OndalisDB connection"));
    QString message;
    try {
        return fDBConnection->CreatePlaylistItemEx(iID, true);
    } catch (const EAbort&) {
        // An abort must stay an abort; this handler has to stand before the general one, which
        // could otherwise save a placeholder for it.
        throw;
    } catch (const std::exception& e) {
        if (!AutoCreateErrorItem())
            throw;
        message = ExceptionMessage(e);
    }
    // The database keeps a placeholder under that external ID, to be filled in later: a
    // later import of the same ID finds it instead of failing again.
    const IErrorPlaylistItemPtr error = TErrorPlaylistItem::CreateWithMessage(fInstance, message);
    error->SetExternalID(iID);
    error->SetComment(fCurrentFilename + QLatin1Char('\r') +
                      FormatDateTime(QStringLiteral("ddddd ttt"), fInstance->FakeNow()));
    // The folder is filled by AutoCreateErrorItem, which the handler above has called by now.
    return fDBConnection->SavePlaylistItemEx(error, {TDBSaveOption::soAddItem}, fAutoCreateErrorItemFolder);
}

bool TDatabaseScheduleImporter::AutoCreateErrorItem() {
    // An empty optional means "not asked yet", which differs from a cached false. Only the exact
    // text "on" enables the placeholders; a missing setting counts as "off".
    if (!fAutoCreateErrorItem) {
        fAutoCreateErrorItem = fDBConnection->GetConfigValue(QStringLiteral("AutoCreateErrorItem"),
                                                             QStringLiteral("off")) == QLatin1String("on");
        fAutoCreateErrorItemFolder =
            fDBConnection->GetConfigValue(QStringLiteral("AutoCreateErrorItemFolder"), QString());
    }
    return *fAutoCreateErrorItem;
}

IPlaylistItemPtr TDatabaseScheduleImporter::ScheduledItem(const QString& iID,
                                                          const IDatabasePtr& iReferenceDatabase) {
    try {
        if (fUseExternalIDs)
            return fDBConnection->CreatePlaylistItemEx(iID, true);
        return iReferenceDatabase->CreatePlaylistItem(iID);
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        fWarnings->Add(message);
        return ErrorDummy(message);
    }
}

void TDatabaseScheduleImporter::MarkStart(const IPlaylistItemPtr& iItem, int iHour, int iBlock,
                                          int iRequestedHour, TDateTime iTime) {
    // Compares with the previous call, so calls must follow the order of the lines. For hours 7,
    // 7, 8 in one block, the second 7 is left alone and the 8 gets fixed at iTime. When a single
    // hour was requested nothing is fixed, yet the last hour and block are still remembered.
    if ((iHour != fLastHour || iBlock != fLastBlock) && iRequestedHour == -1) {
        iItem->SetTiming(TTiming::timHard);
        iItem->SetFixTime(iTime);
        iItem->SetCustomized(true);
    }
    fLastHour = iHour;
    fLastBlock = iBlock;
}
