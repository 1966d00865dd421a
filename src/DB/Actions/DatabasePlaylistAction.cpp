/*
 * Turns a database playlist into content for an automation target. The DoExecute methods go
 * through RetrievePlaylist, which works out the hour slot from the instance clock, loads that
 * slot's playlist and applies the chosen options in a fixed order before returning it. Advertising
 * problems end up in the system log and leave the playlist usable, whereas an unknown database, or
 * an empty playlist with paoErrorIfEmpty, stops the action with an exception. The target is
 * assigned, inserted into or appended to only after retrieval has succeeded, so a failed fetch
 * leaves its content as it was.
 */
#include "DB/Actions/DatabasePlaylistAction.h"

#include "DB/Access/DBPlaylistSaver.h"
#include "DB/Scheduling/AdvertisingUpdater.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/AutomationTarget.h"
#include "Playlist/Actions/PlaylistFileAction.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDateTime>

#include <cmath>

namespace {

using O = TPlaylistActionOption;

// Times count in days, so an hour is a fraction of one. The 1.0 matters: 1 / 24 in integers would
// be 0.
constexpr double cHour = 1.0 / 24;
// A start of an hour may come out of the clock a hair below the hour.
constexpr double cHourTolerance = 1e-9;

// Builds the local time in Qt and checks that it comes back unchanged. A time inside a
// daylight-saving gap either is invalid or gets shifted by Qt, and the two comparisons catch the
// shifted case.
bool LocalTimeExists(TDateTime iTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iTime, date, time);
    const QDateTime local(date, time, Qt::LocalTime);
    return local.isValid() && local.date() == date && local.time() == time;
}

} // namespace

IDatabasePtr TBaseDatabaseAction::GetDatabase() {
    const QString id = GetDatabaseID();
    // The ID is read once into a local, so the error message names the same ID that was looked up
    // even if the property changes meanwhile.
    IDatabasePtr database = fInstance->GetDatabases()->FindByUniqueID(id);
    if (!database)
        throw EMessage(Translate("Unknown database: %1").arg(id));
    return database;
}

TDateTime TBaseDatabasePlaylistAction::PlaylistSlot(TDateTime iNow, bool iNextHour) {
    // Scaling to hours lets floor cut off the minutes: 13:40 is 13.67 hours into the day and
    // becomes 13, so 13:00. The tolerance is added before floor because a value a hair below 14
    // would otherwise fall back to 13.
    TDateTime slot = std::floor(iNow * 24 + cHourTolerance) / 24;
    if (iNextHour)
        slot += cHour;
    // A day has at most one skipped hour; the bound keeps a broken zone from holding us.
    for (int i = 0; i < 24 && !LocalTimeExists(slot); ++i)
        slot += cHour;
    return slot;
}

IPlaylistPtr TBaseDatabasePlaylistAction::RetrievePlaylist(qint32 iTimeOffset) {
    const TPlaylistActionOptions options = GetPlaylistOptions();
    // The action's own offset and the caller's are both seconds and add up. The sum is made in
    // double, so two large 32-bit offsets can't overflow.
    const TDateTime now = fInstance->FakeNow() + SecondsToDays(double(iTimeOffset) + GetTimeOffset());
    const TDateTime slot = PlaylistSlot(now, options.Contains(O::paoNextPlaylist));
    const IDatabasePtr database = GetDatabase();
    IPlaylistPtr playlist = database->GetPlaylist(slot, GetSubPlaylist());
    // A slot without a playlist is treated like an empty one, so the steps below need no null
    // check and paoErrorIfEmpty covers both cases.
    if (!playlist)
        playlist = CreateObject<TPlaylist>(fInstance);
    if (options.Contains(O::paoErrorIfEmpty) && playlist->GetCount() == 0)
        throw EMessage(Translate("The retrieved database playlist is empty."));
    // Advertising comes before the fixed time and the script, so a playlist saved back to the
    // database holds neither the dummy element nor the script's changes.
    if (options.Contains(O::paoUpdateAdvertising))
        UpdateAdvertising(database, slot, playlist);
    if (options.Contains(O::paoFixedTime) && playlist->GetCount() > 0)
        SetFixedTime(slot, playlist);
    if (!GetPostprocessingScript().isEmpty())
        RunPostprocessingScript(playlist);
    const ILoggerPtr logger = fInstance->GetLogger();
    // Counted after the script has run, so the warnings describe the playlist as the script left
    // it.
    if (options.Contains(O::paoSystemLogWarnings)) {
        if (const int errors = playlist->GetErrorCount(); errors > 0)
            logger->SystemLog(TLogCategory::lcWarning, Translate("Playlist has %1 errors").arg(errors));
        if (const int underruns = playlist->GetUnderrunCount(); underruns > 0)
            logger->SystemLog(TLogCategory::lcWarning, Translate("Playlist has %1 underruns").arg(underruns));
    }
    if (options.Contains(O::paoSkipToCurrentTime))
        SkipToCurrentTime(slot, playlist);
    return playlist;
}

void TBaseDatabasePlaylistAction::UpdateAdvertising(const IDatabasePtr& iDatabase, TDateTime iSlot,
                                                    const IPlaylistPtr& iPlaylist) {
    const ILoggerPtr logger = fInstance->GetLogger();
    try {
        int inspected = 0;
        int changed = 0;
        // The updater reports through inspected and changed; changed then decides whether saving
        // is worthwhile.
        FindModule<IAdvertisingUpdater>(fInstance->GetModules(), true)
            ->UpdateAdvertisingContainers(iPlaylist, inspected, changed);
        logger->SystemLog(
            TLogCategory::lcInfo,
            Translate("Advertising containers inspected: %1, changed: %2").arg(inspected).arg(changed));
        if (GetPlaylistOptions().Contains(O::paoUpdateAdvertisingSave) && changed > 0) {
            // Saving has its own handler so that a failed save is logged as such, while the
            // updated playlist in memory is still used.
            try {
                // Not every database need support saving; the cast yields null for one that
                // doesn't, and the throw turns that into the logged warning below.
                auto saver = std::dynamic_pointer_cast<IDBPlaylistSaver>(iDatabase);
                if (!saver)
                    throw EMessage(QStringLiteral("Invalid database type"));
                saver->SavePlaylist(iSlot, GetSubPlaylist(), iPlaylist);
            } catch (const Exception& e) {
                logger->SystemLog(TLogCategory::lcWarning,
                                  Translate("Error saving playlist: %1").arg(e.Message()));
                SaveBugReportInDebugMode(fInstance);
            }
        }
    } catch (const Exception& e) {
        logger->SystemLog(TLogCategory::lcWarning,
                          Translate("Error updating advertising: %1").arg(e.Message()));
        SaveBugReportInDebugMode(fInstance);
    }
}

void TBaseDatabasePlaylistAction::SetFixedTime(TDateTime iSlot, const IPlaylistPtr& iPlaylist) {
    const TPlaylistActionOptions options = GetPlaylistOptions();
    if (options.Contains(O::paoFixedTimeDummy)) {
        auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
        dummy->SetTitle(fInstance->GetConfig()->ReadString(cMainCategory, QStringLiteral("Options"),
                                                           QStringLiteral("FixTimeDummyTitle"),
                                                           Translate("Top of the hour")));
        // The dummy takes index 0, so the timing below lands on it and the playlist's own first
        // element keeps its timing.
        iPlaylist->Insert(0, dummy);
    }
    const IPlaylistItemPtr first = iPlaylist->GetItem(0);
    first->SetTiming(options.Contains(O::paoSoftFixedTime) ? TTiming::timSoft : TTiming::timHard);
    // A fix time is a time of day, so the whole days are dropped: a slot of 45000.5 gives 0.5,
    // which is noon.
    first->SetFixTime(iSlot - std::floor(iSlot));
}

void TBaseDatabasePlaylistAction::RunPostprocessingScript(const IPlaylistPtr& iPlaylist) {
    try {
        FindModule<IScriptingModule>(fInstance->GetModules(), true)
            ->RunScript(GetPostprocessingScript(), QString(), iPlaylist);
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Message());
        if (GetPlaylistOptions().Contains(O::paoErrorIfPostprocessingFails))
            throw;
    }
}

// Looks for the first normal, realtime, non-overflow item that starts after now, and marks as
// history what lies before its predecessor. If that item has index 5, items 0 to 3 become history
// and item 4, the one before it, stays playable. With index 0 or 1, or with no such item, no state
// changes.
void TBaseDatabasePlaylistAction::SkipToCurrentTime(TDateTime iSlot, const IPlaylistPtr& iPlaylist) {
    // The base time anchors the playlist at its slot, so that the calculated start times can be
    // compared with the clock.
    iPlaylist->SetBaseTime(iSlot);
    iPlaylist->BeginUpdate();
    try {
        // This is the plain instance clock, without the time offsets that went into choosing the
        // slot.
        const TDateTime now = fInstance->FakeNow();
        for (int i = 0; i < iPlaylist->GetCount(); ++i) {
            const IPlaylistItemMetadataPtr metadata = iPlaylist->GetMetadata(i);
            const TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
            if (metadata->GetState() != TPlaylistItemState::pisNormal ||
                !flags.Contains(TPlaylistItemStatusFlag::pisfRealtime) ||
                flags.Contains(TPlaylistItemStatusFlag::pisfOverflow) ||
                !(iPlaylist->GetStartTime(i, TStartTimeType::sttCalculated) > now))
                continue;
            for (int j = 0; j + 1 < i; ++j)
                iPlaylist->GetMetadata(j)->SetState(TPlaylistItemState::pisHistory);
            break;
        }
    } catch (...) {
        // EndUpdate must match BeginUpdate on the error path too, hence the catch of everything
        // and the rethrow.
        iPlaylist->EndUpdate();
        throw;
    }
    iPlaylist->EndUpdate();
}

void TDatabaseLoadPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IPlaylistPtr playlist = RetrievePlaylist(iTimeOffset);
    AsAutomationControl(GetPlaybackControl(iDefaultPlaylist))->Assign(playlist);
}

void TDatabaseLoadAndPlayPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    // Read before Assign replaces the content, so StartAutomation learns whether the target was
    // playing beforehand.
    const bool wasPlaying = target->IsPlaying();
    target->Assign(RetrievePlaylist(iTimeOffset));
    StartAutomation(*target, wasPlaying);
}

void TDatabaseInsertPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IPlaylistPtr playlist = RetrievePlaylist(iTimeOffset);
    InsertPlaylistAtNextIndex(*AsAutomationControl(GetPlaybackControl(iDefaultPlaylist)), playlist, false);
}

void TDatabaseInsertAndPlayPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IPlaylistPtr playlist = RetrievePlaylist(iTimeOffset);
    InsertPlaylistAtNextIndex(*AsAutomationControl(GetPlaybackControl(iDefaultPlaylist)), playlist, true);
}

void TDatabaseAppendPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IPlaylistPtr playlist = RetrievePlaylist(iTimeOffset);
    AsAutomationControl(GetPlaybackControl(iDefaultPlaylist))->Append(playlist, true);
}
