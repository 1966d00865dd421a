#include "DB/Actions/DBGeneratePlaylistsAction.h"

#include "DB/Access/DBConnection.h"
#include "DB/Access/DBTools.h"
#include "DB/Generation/DBPlaylistGenerator.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double cHour = 1.0 / 24;

const QString cGet = QStringLiteral("GET");

// The names of the station's templates of one kind, by ID.
std::map<QString, QString> TemplateNames(IDBConnection& iDatabase, const QString& iURL) {
    std::map<QString, QString> result;
    const IPersistentStoragePtr answer = iDatabase.ProcessRequest(cGet, iURL, nullptr, nullptr, nullptr);
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        throw EMessage(QStringLiteral("Invalid answer to GET %1").arg(iURL));
    const IPersistentArrayPtr entries = answer->AsArray();
    for (int i = 0; i < entries->GetCount(); ++i)
        if (const IPersistentStoragePtr entry = entries->GetItem(i);
            entry && entry->GetType() == TPersistentType::ptObject)
            result[entry->AsObject()->FindString(QStringLiteral("_id"), QString())] =
                entry->AsObject()->FindString(QStringLiteral("Name"), QString());
    return result;
}

QString NameOf(const std::map<QString, QString>& iNames, const QString& iID) {
    const auto found = iNames.find(iID);
    return found == iNames.end() ? QString() : found->second;
}

// The number of entries stored for the hour. An answer that is no number raises: taking it
// for an empty hour would overwrite what the station has planned.
std::int64_t StoredCount(IDBConnection& iDatabase, TDateTime iSlot, int iSubPlaylist) {
    const QString url = HourPlaylistPath(iSlot) + QStringLiteral("/%1/count").arg(iSubPlaylist);
    const IPersistentStoragePtr answer = iDatabase.ProcessRequest(cGet, url, nullptr, nullptr, nullptr);
    if (!answer || answer->GetType() != TPersistentType::ptNumber)
        throw EMessage(QStringLiteral("Invalid answer to GET %1").arg(url));
    return answer->AsNumber()->GetIntValue();
}

} // namespace

void TDBGeneratePlaylistsAction::DoExecute(qint32, qint32 iTimeOffset) {
    const qint32 hours = GetHours();
    if (hours == 0)
        return;
    const IDBConnectionPtr database = std::dynamic_pointer_cast<IDBConnection>(GetDatabase());
    if (!database)
        throw EIntfCastError();
    const IStringsPtr subPlaylists = database->GetSubPlaylists();
    const int subPlaylistCount = subPlaylists ? subPlaylists->GetCount() : 0;
    const int subPlaylist = std::max(0, std::min(GetSubPlaylist(), subPlaylistCount - 1));
    const TTimeValue targetDuration = subPlaylist < subPlaylistCount ? subPlaylists->GetData(subPlaylist) : 0;

    const std::map<QString, QString> hourTemplates =
        TemplateNames(*database, QStringLiteral("/hourtemplates/"));
    const std::map<QString, QString> musicTemplates =
        TemplateNames(*database, QStringLiteral("/musictemplates/"));
    TTemplateAssignmentGrid hourGrid;
    TTemplateAssignmentGrid musicGrid;
    ParseTemplateAssignments(
        database->ProcessRequest(cGet, QStringLiteral("/hourtemplateassignments/%1").arg(subPlaylist),
                                 nullptr, nullptr, nullptr),
        hourGrid);
    ParseTemplateAssignments(
        database->ProcessRequest(cGet, QStringLiteral("/musictemplateassignments/%1").arg(subPlaylist),
                                 nullptr, nullptr, nullptr),
        musicGrid);

    TDateTime slot =
        TruncateToHour(fInstance->FakeNow() + SecondsToDays(double(GetTimeOffset()) + double(iTimeOffset)));
    if (!GetIncludeCurrent())
        slot += cHour;

    const ILoggerPtr logger = fInstance->GetLogger();
    const QString caption = database->GetCaption();
    logger->SystemLog(TLogCategory::lcInfo, Translate("%1: Initializing Mini Scheduler").arg(caption));
    TDBPlaylistGenerator generator(fInstance, database, slot, QString());
    const bool overwrite = GetOverwrite();
    int faultyHours = 0;
    int totalErrors = 0;
    int totalUnderruns = 0;
    for (qint32 h = 0; h < hours; ++h, slot += cHour) {
        QDate date;
        QTime time;
        DecodeDateTime(slot, date, time);
        // Repeated additions of an hour drift off the exact value; midnight sets it right.
        if (time.hour() == 0) {
            slot = std::round(slot);
            DecodeDateTime(slot, date, time);
        }
        const QString text = FormatDateTime(QStringLiteral("ddddd t"), slot);
        if (!overwrite && StoredCount(*database, slot, subPlaylist) > 0) {
            logger->SystemLog(TLogCategory::lcInfo,
                              Translate("%1: Playlist for %2 already exists, skipping").arg(caption, text));
            continue;
        }
        const std::size_t day = std::size_t(date.dayOfWeek() - 1);
        const QString hourTemplate = hourGrid[day][std::size_t(time.hour())];
        const QString musicTemplate = musicGrid[day][std::size_t(time.hour())];
        if (hourTemplate.isEmpty()) {
            logger->SystemLog(TLogCategory::lcInfo,
                              Translate("%1: No hour template set for %2, skipping").arg(caption, text));
            continue;
        }
        logger->SystemLog(
            TLogCategory::lcInfo,
            Translate("%1: Generating playlist for %2 with hour template \"%3\", music template \"%4\"")
                .arg(caption, text, NameOf(hourTemplates, hourTemplate),
                     NameOf(musicTemplates, musicTemplate)));
        IStringsPtr warnings;
        const IPlaylistPtr playlist =
            generator.GenerateSinglePlaylist(hourTemplate, musicTemplate, slot, targetDuration, warnings);
        if (warnings)
            for (int i = 0; i < warnings->GetCount(); ++i)
                logger->SystemLog(TLogCategory::lcWarning, warnings->GetItem(i));
        database->SavePlaylist(slot, subPlaylist, playlist);
        const int errors = playlist->GetErrorCount();
        const int underruns = playlist->GetUnderrunCount();
        if (errors >= 1)
            logger->SystemLog(TLogCategory::lcWarning, Translate("Playlist has %1 errors").arg(errors));
        if (underruns >= 1)
            logger->SystemLog(TLogCategory::lcWarning, Translate("Playlist has %1 underruns").arg(underruns));
        if (errors >= 1 || underruns >= 1) {
            ++faultyHours;
            totalErrors += errors;
            totalUnderruns += underruns;
        }
    }
    if (faultyHours > 0)
        logger->SystemLog(
            TLogCategory::lcWarning,
            Translate("%1 generated playlists had errors or underruns (total errors: %2, total underruns: %3")
                .arg(faultyHours)
                .arg(totalErrors)
                .arg(totalUnderruns));
}
