#include "DB/Access/DatabaseSearchHandler.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

TDatabaseSearchHandler::TDatabaseSearchHandler(IInstanceDataPtr iInstance, IStringsPtr iIDs,
                                               IDatabasePtr iDatabase, IPlaylistPtr iResultPlaylist)
    : TUpdateObject(std::move(iInstance)), fResultPlaylist(std::move(iResultPlaylist)),
      fDatabase(std::move(iDatabase)), fIDs(std::move(iIDs)) {}

bool TDatabaseSearchHandler::IsActive() {
    return GetLocked(fActive);
}

void TDatabaseSearchHandler::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    fAddThread = std::make_unique<TSimpleThread>(
        true, [this] { AddItems(); }, QStringLiteral("DatabaseSearch"), TThreadPriority::tpLowest);
    fAddThread->Start();
}

void TDatabaseSearchHandler::BeforeDestruction() {
    if (fAddThread) {
        fAddThread->TerminateAndWait();
        fAddThread.reset();
    }
    TUpdateObject::BeforeDestruction();
}

void TDatabaseSearchHandler::AddItems() {
    const IPlaylistPtr batch = CreateObject<TPlaylist>(fInstance, false);
    const auto flush = [&] {
        fResultPlaylist->Append(batch, true);
        batch->Clear();
    };
    try {
        for (int i = 0; i < fIDs->GetCount() && !fAddThread->Terminated(); ++i) {
            batch->Add(fDatabase->CreatePlaylistItem(fIDs->GetItem(i)));
            if (batch->GetCount() >= cBatchSize)
                flush();
        }
        flush();
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            Translate("Error searching database %1: %2").arg(fDatabase->GetUniqueID(), ExceptionMessage(e)));
    }
    {
        TUpdateLocker lock(*this);
        fActive = false;
    }
    SendMessage(QStringLiteral("SEARCH_DONE"));
    fAddThread->Terminate();
}
