/*
 * Answers the requests on the hours of a station's playlist, on their attributes and on the log of
 * what was played. An hour is found by station, slot (the time it starts) and subplaylist, where 0
 * is the master playlist; HourSlot computes the slot from the path and HourStatement binds it.
 * PutHour writes the rows that GetHour builds a playlist from, and GetHourOverview and DeleteHours
 * work on a range of slots. The log has its own cycle: StartPlayLog inserts a row, StopPlayLog
 * finds it again to add the duration, and GetPlayLog lists the rows of an item.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TimeTexts.h"
#include "Playlist/Model/Playlist.h"

#include <QHash>

#include <cmath>

namespace {

// A customised entry of a stored item keeps all but its file names and database link.
constexpr std::uint32_t cCustomizedHourEntryFilter = pidFilename | pidDatabaseLink;

// A request without a result answers with a null value of the storage tree, which is an object and
// not an empty pointer.
IPersistentStoragePtr Null() {
    return std::make_shared<TPersistentNull>();
}

// A number of a path's date; the largest that a date part can hold.
int DatePart(const QString& iDigits) {
    // Empty text, text that is no number and numbers too long for 64 bits leave ok false. The
    // limit is checked on the wide value, before it is narrowed to int. The callers use this for
    // subplaylist numbers as well, so those end at 65535 too.
    bool ok = false;
    const qlonglong value = iDigits.toLongLong(&ok);
    if (!ok || value > 65535)
        throw ERangeError();
    return int(value);
}

} // namespace

// Computes the start of the hour from the first four groups of the path: year, month, day and
// hour. DatePart only limits the size of the numbers, so month 2 with day 30 gets past it and is
// refused by the check of the date.
TDateTime TSQLDBBackend::HourSlot(const TRequest& iRequest) {
    const int year = DatePart(iRequest.Groups.value(1));
    const int month = DatePart(iRequest.Groups.value(2));
    const int day = DatePart(iRequest.Groups.value(3));
    const int hour = DatePart(iRequest.Groups.value(4));
    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    // Hour 24 is refused and not carried into the next day.
    if (hour > 23)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return EncodeDateTime(date, QTime(hour, 0));
}

// Prepares a statement on one hour with the values such statements share. The text must contain
// :station and :slot. A negative iSubPlaylist means that it has no :subplaylist, since 0 already
// stands for the master playlist. Other placeholders are left for the caller to bind.
ISQLPreparedStatementPtr TSQLDBBackend::HourStatement(const QString& iSQL, const TRequest& iRequest,
                                                      TDateTime iSlot, int iSubPlaylist) {
    ISQLPreparedStatementPtr statement = Statement(iSQL);
    statement->SetIntByName(QStringLiteral("station"), iRequest.Station);
    statement->SetTimestampByName(QStringLiteral("slot"), iSlot);
    if (iSubPlaylist >= 0)
        statement->SetIntByName(QStringLiteral("subplaylist"), iSubPlaylist);
    return statement;
}

// The subplaylist is group 5 of this path and has to be there, since DatePart refuses an empty
// text. In GetHour and PutHour it is group 6 and may be empty.
IPersistentStoragePtr TSQLDBBackend::GetHourCount(TRequest& ioRequest) {
    const ISQLResultSetPtr rows =
        HourStatement(
            QStringLiteral("SELECT COUNT(*) FROM playlist WHERE station = :station AND slot = :slot "
                           "AND subplaylist = :subplaylist"),
            ioRequest, HourSlot(ioRequest), DatePart(ioRequest.Groups.value(5)))
            ->ExecuteQueryPrepared();
    return std::make_shared<TPersistentNumber>(rows->First() ? rows->GetInt(1) : 0);
}

// Attributes belong to the hour as a whole and their table is queried without a subplaylist, hence
// the -1. An hour without attributes gives the empty object.
IPersistentStoragePtr TSQLDBBackend::GetHourAttributes(TRequest& ioRequest) {
    const ISQLResultSetPtr rows =
        HourStatement(
            QStringLiteral("SELECT name, value FROM playlist_attributes WHERE station = :station AND "
                           "slot = :slot ORDER BY name{IF SQLite} COLLATE NOCASE{FI}"),
            ioRequest, HourSlot(ioRequest), -1)
            ->ExecuteQueryPrepared();
    auto answer = std::make_shared<TPersistentObject>();
    while (rows->Next())
        answer->SetString(rows->GetString(1), rows->GetString(2));
    return answer;
}

// Replaces all attributes of the hour, so names the document leaves out are gone and an empty
// document clears them. Empty texts are stored, other than in PutFolderConfig, which skips them.
IPersistentStoragePtr TSQLDBBackend::PutHourAttributes(TRequest& ioRequest) {
    const TDateTime slot = HourSlot(ioRequest);
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    const IStringsPtr names = document->GetNames();
    // Every value must be text before anything is removed.
    for (int i = 0; i < names->GetCount(); ++i)
        if (document->GetValue(names->GetItem(i))->GetType() != TPersistentType::ptString)
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
    HourStatement(QStringLiteral("DELETE FROM playlist_attributes WHERE station = :station AND slot = :slot"),
                  ioRequest, slot, -1)
        ->ExecuteUpdatePrepared();
    // Station and slot are bound once and stay bound for every row; the loop changes only name and
    // value.
    const ISQLPreparedStatementPtr insert =
        HourStatement(QStringLiteral("INSERT INTO playlist_attributes (station, slot, name, value) VALUES "
                                     "(:station, :slot, :name, :value)"),
                      ioRequest, slot, -1);
    for (int i = 0; i < names->GetCount(); ++i) {
        insert->SetStringByName(QStringLiteral("name"), names->GetItem(i));
        insert->SetStringByName(QStringLiteral("value"),
                                document->GetValue(names->GetItem(i))->AsString()->GetValue());
        insert->ExecuteUpdatePrepared();
    }
    return Null();
}

// Reads the hour in two steps: first the database items its rows refer to, then the rows
// themselves, which BuildPlaylist combines with the loaded items. Without a subplaylist in the
// path the master playlist is meant.
IPersistentStoragePtr TSQLDBBackend::GetHour(TRequest& ioRequest) {
    const TDateTime slot = HourSlot(ioRequest);
    const int subPlaylist = ioRequest.Groups.value(6).isEmpty() ? 0 : DatePart(ioRequest.Groups.value(6));
    const QString rowsOfHour = QStringLiteral(
        " FROM playlist WHERE station = :station AND slot = :slot AND subplaylist = :subplaylist");
    // The hour's items are read by a query of the hour's rows, with no table of IDs to make
    // and drop: an hour is read far more often than anything else.
    TItemDictionary items;
    // Rows without an item are left out, because PutHour stores such entries completely in
    // xmldata. LoadItemRecords prepares the statement around this query itself, so the
    // placeholders are bound through the callback.
    LoadItemRecords(
        QStringLiteral("SELECT item") + rowsOfHour + QStringLiteral(" AND item IS NOT NULL"),
        [&](const ISQLPreparedStatementPtr& iStatement) {
            iStatement->SetIntByName(QStringLiteral("station"), ioRequest.Station);
            iStatement->SetTimestampByName(QStringLiteral("slot"), slot);
            iStatement->SetIntByName(QStringLiteral("subplaylist"), subPlaylist);
        },
        items);
    // Sorting by pos restores the order in which PutHour wrote the entries.
    const IPlaylistPtr playlist =
        BuildPlaylist(HourStatement(QStringLiteral("SELECT item, xmldata, timing, fixtime") + rowsOfHour +
                                        QStringLiteral(" ORDER BY pos"),
                                    ioRequest, slot, subPlaylist)
                          ->ExecuteQueryPrepared(),
                      &items);
    return playlist->Save(0);
}

// Replaces the whole hour with the uploaded playlist. A playlist without entries leaves the hour
// without rows.
IPersistentStoragePtr TSQLDBBackend::PutHour(TRequest& ioRequest) {
    const TDateTime slot = HourSlot(ioRequest);
    const int subPlaylist = ioRequest.Groups.value(6).isEmpty() ? 0 : DatePart(ioRequest.Groups.value(6));
    // The document is read whole before the old hour is touched.
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Load(ioRequest.UploadDocument);
    // Delete and inserts belong together: if one entry fails, for instance on a database ID that
    // RequestInteger refuses, the old hour must not be lost.
    InTransaction([&] {
        HourStatement(QStringLiteral("DELETE FROM playlist WHERE station = :station AND slot = :slot AND "
                                     "subplaylist = :subplaylist"),
                      ioRequest, slot, subPlaylist)
            ->ExecuteUpdatePrepared();
        const ISQLPreparedStatementPtr insert = HourStatement(
            QStringLiteral(
                "INSERT INTO playlist (station, subplaylist, slot, pos, item, duration, xmldata, timing, "
                "fixtime) VALUES (:station, :subplaylist, :slot, :pos, :item, :duration, :xmldata, "
                ":timing, :fixtime)"),
            ioRequest, slot, subPlaylist);
        TReadLocker lock(*playlist);
        for (int i = 0; i < playlist->GetCount(); ++i) {
            const IPlaylistItemPtr entry = playlist->GetItem(i);
            // The index becomes pos, counted from 0 without gaps; GetHour depends on it for the
            // order.
            insert->SetIntByName(QStringLiteral("pos"), i);
            const QString databaseID = entry->GetDatabaseID();
            // An entry is stored in one of three ways: without a database ID as its full XML and a
            // NULL item, as a plain item by its ID alone, or as a customised item by its ID plus
            // the filtered XML. The statement is reused, so each branch sets both item and
            // xmldata; a value left unset would be that of the entry before.
            if (databaseID.isEmpty()) {
                insert->SetNullByName(QStringLiteral("item"), TFieldType::ftInteger);
                insert->SetMemoByName(QStringLiteral("xmldata"), entry->GetFilteredXML(0));
            } else {
                insert->SetIntByName(QStringLiteral("item"), RequestInteger(databaseID));
                if (entry->GetCustomized())
                    insert->SetMemoByName(QStringLiteral("xmldata"),
                                          entry->GetFilteredXML(cCustomizedHourEntryFilter));
                else
                    insert->SetNullByName(QStringLiteral("xmldata"), TFieldType::ftMemo);
            }
            // The duration is stored beside the entry so that GetHourOverview can add up an hour
            // in SQL, without loading its items.
            insert->SetFloatByName(QStringLiteral("duration"), entry->GetEffectivePlaybackDuration());
            const TTiming timing = entry->GetTiming();
            // Normal timing is stored as NULL, so only entries that differ from it carry a key
            // text.
            if (timing == TTiming::timNormal)
                insert->SetNullByName(QStringLiteral("timing"), TFieldType::ftString);
            else
                insert->SetStringByName(QStringLiteral("timing"), TEnum<TTiming>::ToKey(timing));
            // Only hard and soft timing have a fixed time; for the others the column is set to
            // NULL, which also clears the time bound for the entry before.
            if (timing == TTiming::timHard || timing == TTiming::timSoft) {
                // Only the time of day is kept.
                const double fixTime = entry->GetFixTime();
                // The fraction of a date value is its time of day: 45000.75 gives 0.75, which is
                // 18:00. Before day 0 the fraction still counts forward, so -1.25 means 06:00;
                // trunc leaves -0.25 and fabs makes it the 0.25 that is needed.
                insert->SetTimeByName(QStringLiteral("fixtime"), std::fabs(fixTime - std::trunc(fixTime)));
            } else {
                insert->SetNullByName(QStringLiteral("fixtime"), TFieldType::ftTime);
            }
            insert->ExecuteUpdatePrepared();
        }
    });
    return Null();
}

// Lists the hours of a range with item count, total duration and attributes. Two reads are merged
// by the time text: hours with items come first, in order of time, and hours that have only
// attributes follow in the order they are met.
IPersistentStoragePtr TSQLDBBackend::GetHourOverview(TRequest& ioRequest) {
    // A missing or unreadable parameter selects the master playlist.
    const int subPlaylist = StrToIntDefault(ioRequest.Parameter(QStringLiteral("subplaylist")), 0);
    const TDateTime from = ISOToDateTime(ioRequest.Parameter(QStringLiteral("from")), 0);
    const TDateTime to = ISOToDateTime(ioRequest.Parameter(QStringLiteral("to")), 0);
    // Binds what both statements have in common and returns the statement, so that the call can be
    // chained. The range includes from and excludes to: from 10:00 to 12:00 covers the slots 10:00
    // and 11:00, and ranges that follow each other share no hour.
    const auto bindRange = [&](const ISQLPreparedStatementPtr& iStatement) {
        iStatement->SetIntByName(QStringLiteral("station"), ioRequest.Station);
        iStatement->SetTimestampByName(QStringLiteral("from"), from);
        iStatement->SetTimestampByName(QStringLiteral("to"), to);
        return iStatement;
    };
    // An entry's own duration counts before that of its item: a stored 180 and a NULL whose item
    // has 200 add up to 380. The LEFT JOIN keeps entries without a database item in the count and
    // the sum.
    const ISQLPreparedStatementPtr hours = bindRange(Statement(QStringLiteral(
        "SELECT p.slot{IF SQLite} AS \"slot::DATETIME\"{FI}, COUNT(*), SUM(COALESCE(p.duration, i.duration)) "
        "FROM playlist p LEFT JOIN items i ON i.idx = p.item WHERE p.station = :station AND p.subplaylist = "
        ":subplaylist AND p.slot >= :from AND p.slot < :to GROUP BY p.slot ORDER BY p.slot")));
    hours->SetIntByName(QStringLiteral("subplaylist"), subPlaylist);
    auto answer = std::make_shared<TPersistentArray>();
    QHash<QString, IPersistentObjectPtr> entries;
    // Adds an hour to the answer and remembers it under its time. The hash holds a pointer to the
    // same object as the answer, so attributes set through it later show up there. The empty
    // Attributes object is created at once, which gives every hour one.
    const auto addEntry = [&](const QString& iTime, int iCount, double iDuration) {
        IPersistentObjectPtr entry = answer->AddObject();
        entry->SetString(QStringLiteral("Time"), iTime);
        entry->SetNumber(QStringLiteral("ItemCount"), iCount);
        entry->SetNumber(QStringLiteral("Duration"), iDuration);
        entry->CreateObject(QStringLiteral("Attributes"));
        entries.insert(iTime, entry);
        return entry;
    };
    const ISQLResultSetPtr rows = hours->ExecuteQueryPrepared();
    // The sum is NULL when no entry of the hour has a duration from either source; it is then
    // reported as 0.
    while (rows->Next())
        addEntry(DateTimeToISO(false, rows->GetTimestamp(1)), rows->GetInt(2),
                 rows->IsNull(3) ? 0.0 : rows->GetFloat(3));
    const ISQLResultSetPtr attributes =
        bindRange(Statement(QStringLiteral("SELECT slot{IF SQLite} AS \"slot::DATETIME\"{FI}, name, value "
                                           "FROM playlist_attributes WHERE station = :station AND slot "
                                           ">= :from AND slot < :to ORDER BY name{IF SQLite} COLLATE "
                                           "NOCASE{FI}")))
            ->ExecuteQueryPrepared();
    while (attributes->Next()) {
        // This has to be formatted exactly like the time in the first read, as the text is the key
        // that brings an hour's attributes and items together.
        const QString time = DateTimeToISO(false, attributes->GetTimestamp(1));
        IPersistentObjectPtr entry = entries.value(time);
        // An hour with attributes but no items in this subplaylist has no entry yet and gets one
        // with a count and duration of 0.
        if (!entry)
            entry = addEntry(time, 0, 0);
        IPersistentObjectPtr values;
        // This finds the object in every case, because addEntry has created it for each entry in
        // the hash.
        entry->FindObject(QStringLiteral("Attributes"), values);
        values->SetString(attributes->GetString(2), attributes->GetString(3));
    }
    return answer;
}

// Deletes the hours of one subplaylist from from up to, but not including, to. Clearing
// subplaylist 2 keeps the attributes of these hours; clearing the master playlist removes them as
// well.
IPersistentStoragePtr TSQLDBBackend::DeleteHours(TRequest& ioRequest) {
    const int subPlaylist = StrToIntDefault(ioRequest.Parameter(QStringLiteral("subplaylist")), 0);
    const TDateTime from = ISOToDateTime(ioRequest.Parameter(QStringLiteral("from")), 0);
    const TDateTime to = ISOToDateTime(ioRequest.Parameter(QStringLiteral("to")), 0);
    QStringList statements = {
        QStringLiteral(
            "DELETE FROM playlist WHERE station = :station AND subplaylist = :subplaylist AND slot >= "
            ":from AND slot < :to"),
        QStringLiteral(
            "DELETE FROM playlist_info WHERE station = :station AND subplaylist = :subplaylist AND "
            "slot >= :from AND slot < :to")};
    // The hours' attributes belong to the master playlist.
    if (subPlaylist == 0)
        statements << QStringLiteral(
            "DELETE FROM playlist_attributes WHERE station = :station AND slot >= :from AND slot < :to");
    for (const QString& sql : statements) {
        const ISQLPreparedStatementPtr remove = Statement(sql);
        remove->SetIntByName(QStringLiteral("station"), ioRequest.Station);
        // The statement on the attributes has no such placeholder, so the text itself decides
        // whether the value is bound.
        if (sql.contains(QLatin1String(":subplaylist")))
            remove->SetIntByName(QStringLiteral("subplaylist"), subPlaylist);
        remove->SetTimestampByName(QStringLiteral("from"), from);
        remove->SetTimestampByName(QStringLiteral("to"), to);
        remove->ExecuteUpdatePrepared();
    }
    return Null();
}

// Opens a log entry for an item that starts to play. The row gets no duration here; StopPlayLog
// adds it later and finds the row by Item and PlaybackID, so both documents must carry the same
// pair.
IPersistentStoragePtr TSQLDBBackend::StartPlayLog(TRequest& ioRequest) {
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    // A studio logs only for the station it is connected as; a document naming another
    // station must not write into that station's log.
    const QString station = document->FindString(QStringLiteral("Station"), QString());
    // A document without a station is accepted, since the row gets the station of the request in
    // any case. Text that is no number counts as 0 and is refused at any station other than 0.
    if (!station.isEmpty() && StrToIntDefault(station, 0) != ioRequest.Station)
        throw E403(QStringLiteral("Invalid station"));
    const ISQLPreparedStatementPtr insert = Statement(
        QStringLiteral("INSERT INTO playlistlog (starttime, station, studio, item, uniqueid) VALUES "
                       "(:starttime, :station, :studio, :item, :uniqueid)"));
    insert->SetTimestampByName(QStringLiteral("starttime"),
                               ISOToDateTime(document->FindString(QStringLiteral("Time"), QString()), 0));
    insert->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    insert->SetStringByName(QStringLiteral("studio"),
                            document->FindString(QStringLiteral("Studio"), QString()));
    insert->SetIntByName(QStringLiteral("item"),
                         RequestInteger(document->FindString(QStringLiteral("Item"), QString())));
    insert->SetStringByName(QStringLiteral("uniqueid"),
                            document->FindString(QStringLiteral("PlaybackID"), QString()));
    insert->ExecuteUpdatePrepared();
    return Null();
}

// Completes the entry that StartPlayLog made by setting its duration. If no row has this item and
// PlaybackID, nothing changes and the answer is still null.
IPersistentStoragePtr TSQLDBBackend::StopPlayLog(TRequest& ioRequest) {
    const IPersistentObjectPtr document = ioRequest.UploadDocument->AsObject();
    const ISQLPreparedStatementPtr update = Statement(QStringLiteral(
        "UPDATE playlistlog SET duration = :duration WHERE item = :item AND uniqueid = :uniqueid"));
    update->SetFloatByName(QStringLiteral("duration"), document->FindNumber(QStringLiteral("Duration"), 0));
    update->SetIntByName(QStringLiteral("item"),
                         RequestInteger(document->FindString(QStringLiteral("Item"), QString())));
    update->SetStringByName(QStringLiteral("uniqueid"),
                            document->FindString(QStringLiteral("PlaybackID"), QString()));
    update->ExecuteUpdatePrepared();
    return Null();
}

// Lists the log of one item at the request's station, oldest entry first. The item is required;
// without it the request fails before any query. Adding 0 to station makes it an expression, which
// a plain index on that column cannot serve.
IPersistentStoragePtr TSQLDBBackend::GetPlayLog(TRequest& ioRequest) {
    const QString item = ioRequest.Parameter(QStringLiteral("item"));
    if (item.isEmpty())
        throw Exception(QStringLiteral("Invalid filter"));
    // The item's index finds its few rows and the station is only checked on them: a server
    // that has no statistics of the log yet (a log just written) would otherwise combine the
    // station's index, which lists nearly every row, and read all of it for each request.
    const ISQLPreparedStatementPtr query = Statement(
        QStringLiteral("SELECT starttime, studio, uniqueid, duration, info FROM playlistlog WHERE item = "
                       ":item AND station + 0 = :station ORDER BY starttime"));
    query->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    query->SetIntByName(QStringLiteral("item"), RequestInteger(item));
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr entry = answer->AddObject();
        entry->SetString(QStringLiteral("Time"), DateTimeToISO(false, rows->GetTimestamp(1)));
        entry->SetString(QStringLiteral("Studio"), rows->GetString(2));
        entry->SetString(QStringLiteral("PlaybackID"), rows->GetString(3));
        // Left out while no duration is stored, so that a play without a recorded end can be told
        // from one with a length of 0.
        if (!rows->IsNull(4))
            entry->SetNumber(QStringLiteral("Duration"), rows->GetFloat(4));
        if (!rows->IsNull(5))
            entry->SetString(QStringLiteral("Info"), rows->GetString(5));
    }
    return answer;
}
