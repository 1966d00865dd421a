/*
 * Keeps playlist files for the current and coming hours on disk, written by a background thread of
 * the connection. Loop wakes at a poll interval or on Wake and calls Run, which decides whether a
 * pass is due, writes one file per hour and then deletes the files of past hours. The file name
 * carries the hour, and HourOfFileName reads it back for the cleanup. Start must be called before
 * anything is cached.
 */
#include "DB/Access/DBPlaylistCache.h"

#include "DB/Access/BaseDBConnection.h"

#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QRegularExpression>

TDBPlaylistCache::TDBPlaylistCache(TBaseDBConnection& iConnection) : fConnection(iConnection) {
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { Loop(); }, QStringLiteral("PlaylistCacheThread %1").arg(iConnection.GetUniqueID()),
        TThreadPriority::tpLower);
}

// The thread's function uses this object, so it has to end before the members are destroyed.
TDBPlaylistCache::~TDBPlaylistCache() {
    fThread->TerminateAndWait();
}

void TDBPlaylistCache::Start() {
    fThread->Start();
}

// Only cuts the wait short; Run still applies its own interval test.
void TDBPlaylistCache::Wake() {
    fThread->SignalEvent();
}

QDateTime TDBPlaylistCache::HourOf(const QDateTime& iTime) {
    const QTime time = iTime.time();
    return QDateTime(iTime.date(), QTime(time.hour(), 0), iTime.timeSpec());
}

QString TDBPlaylistCache::FileNameOf(const QDateTime& iHour) {
    return iHour.toString(QStringLiteral("yyyy-MM-dd-HH")) + QStringLiteral(".kxp");
}

// Separates a foreign name from a damaged one. "notes.kxp" sets oIsCacheName to false, while a
// name with hour 24 fits the pattern and sets it to true but returns an invalid time.
QDateTime TDBPlaylistCache::HourOfFileName(const QString& iName, bool& oIsCacheName) {
    static const QRegularExpression cName(
        QStringLiteral("^(\\d\\d\\d\\d)-(\\d\\d)-(\\d\\d)-(\\d\\d)\\.kxp$"));
    const QRegularExpressionMatch match = cName.match(iName);
    oIsCacheName = match.hasMatch();
    if (!oIsCacheName)
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), 0);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

void TDBPlaylistCache::Loop() {
    // Each pass holds the connection, which may then end on this thread: after a pass that
    // let it go nothing of it (this cache included) is touched again.
    const std::weak_ptr<TInstanceObject> owner = fConnection.weak_from_this();
    const auto pass = [this] {
        // Checked at the start of each pass because termination may have been requested during the
        // wait.
        if (fThread->Terminated())
            return false;
        // An error is logged and the pass still returns true, so one failure does not end the
        // caching thread.
        try {
            Run();
        } catch (const std::exception& e) {
            fConnection.LogSystem(TLogCategory::lcError, ExceptionMessage(e));
        }
        return true;
    };
    while (RunPassHoldingOwner(owner, pass))
        fThread->WaitForEvent(cPollInterval);
}

void TDBPlaylistCache::Run() {
    // Returning early here leaves fHasRun and fLastRunEnd alone, so the first pass is not put off
    // once the conditions are met.
    const int hours = fConnection.GetPlaylistCacheHours();
    if (!fConnection.PlaylistCacheRunModeAllowed() || fConnection.GetState() != TDatabaseState::dsConnected ||
        hours <= 0)
        return;
    const auto interval = std::chrono::minutes(fConnection.GetPlaylistCacheInterval());
    // The interval counts from the end of the last run, on a clock that changes to the system time
    // do not affect. With 10 minutes set, a pass after 9 does nothing.
    if (fHasRun && std::chrono::steady_clock::now() - fLastRunEnd <= interval)
        return;

    fConnection.LogSystem(TLogCategory::lcDebug,
                          Translate("Caching playlists for %1").arg(fConnection.GetCaption()));
    // Taken once, so writing and deleting use the same first hour even if the clock passes a full
    // hour meanwhile. At 14:25 with 3 hours, the files for 14, 15 and 16 are written.
    const QDateTime start = HourOf(fConnection.PlaylistCacheNow());
    const QString station = fConnection.GetStation();
    QString folder;
    for (int i = 0; i < hours && !fThread->Terminated(); ++i) {
        // Whole hours: the slot of each file is the hour itself, never a fraction of a day.
        const QDateTime hour = start.addSecs(qint64(i) * 3600);
        const QString filename = fConnection.PlaylistCacheFilename(station, hour);
        // Caught per hour, so one playlist that cannot be made does not keep the others from being
        // written.
        try {
            folder = QFileInfo(filename).absolutePath();
            if (!QDir().mkpath(folder))
                throw Exception(Translate("Cannot create folder %1").arg(folder));
            const IPlaylistPtr playlist = fConnection.GetPlaylistEx(QDateTimeToDateTime(hour), station, 0);
            const auto xml = std::dynamic_pointer_cast<TPlaylist>(playlist);
            if (!xml)
                throw Exception(QStringLiteral("Invalid playlist"));
            // Written whole or not at all: the file is replaced only when complete.
            xml->SaveToXMLFile(filename);
        } catch (const std::exception& e) {
            fConnection.LogSystem(
                TLogCategory::lcError,
                Translate("Error creating playlist cache file %1: %2").arg(filename, ExceptionMessage(e)));
        }
    }

    // Cleans the folder of the last hour attempted, and is skipped when the thread is to stop.
    if (!fThread->Terminated() && !folder.isEmpty()) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.kxp")}, QDir::Files, QDir::Name)) {
            bool isCacheName = false;
            const QDateTime slot = HourOfFileName(name, isCacheName);
            if (!isCacheName)
                continue;
            const QString path = dir.filePath(name);
            try {
                // Must come before the comparison: a name with an impossible date is logged and
                // its file stays.
                if (!slot.isValid())
                    throw Exception(Translate("Invalid date in file name"));
                // The current hour and everything later stay. With start at 14:00, the file for 13
                // goes and the one for 14 is kept.
                if (slot >= start)
                    continue;
                fConnection.LogSystem(TLogCategory::lcDebug,
                                      Translate("Deleting playlist cache file %1").arg(path));
                if (QFile file(path); !file.remove())
                    throw Exception(file.errorString());
            } catch (const std::exception& e) {
                fConnection.LogSystem(
                    TLogCategory::lcError,
                    Translate("Error deleting playlist cache file %1: %2").arg(path, ExceptionMessage(e)));
            }
        }
    }
    // Set even if single files failed, so those are tried again only after the interval.
    fHasRun = true;
    fLastRunEnd = std::chrono::steady_clock::now();
}
