/*
 * Answers the requests for templates, their weekly assignments and the sub-playlists. Each
 * template route derives a kind from the path; the kind supplies the table names and the object
 * that converts between uploaded document, stored XML and answer. Name and description stand in
 * columns beside the XML, so a list needs no parsing. Assignments and sub-playlists are replaced
 * as whole sets, deleted first and then inserted row by row, so only a surrounding transaction can
 * bring the old set back when a later row fails.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DBTransitionRule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"

#include <cmath>
#include <limits>

namespace {

// Routes that change rows and have no result to report answer with a persistent null object, not
// with an empty pointer.
IPersistentStoragePtr Null() {
    return std::make_shared<TPersistentNull>();
}

// A template of one kind, as the routes handle all three alike.
struct TTemplateKind {
    // Both names are put into the statement text, because SQL cannot bind a table name as a
    // parameter. They come only from the three fixed kinds in KindOfPath, never from the request.
    const char* Table;
    const char* AssignmentTable;
    std::function<ISerializablePtr(const IInstanceDataPtr&)> Create;
    // Takes the general pointer and casts it to the interface of its own kind, so it must be given
    // an object that the same kind's Create made; for another object the cast yields null.
    std::function<void(const ISerializablePtr&, const QString&)> SetID;
};

// Reads a field by name through the general interface, so that the routes can fill the name and
// description columns without knowing the kind.
QString TextField(const ISerializablePtr& iTemplate, const char* iName) {
    return iTemplate->GetField(QLatin1String(iName)).toString();
}

// The kind of the path's first segment: "/hourtemplates...", "/musictemplate...", and so on.
const TTemplateKind& KindOfPath(const QString& iPath) {
    // The three kinds are built at the first call and live until the program ends, so callers can
    // keep the returned reference.
    static const TTemplateKind sHour = {"templates", "template_assignment",
                                        [](const IInstanceDataPtr& iInstance) -> ISerializablePtr {
                                            return CreateObject<TDBTemplate>(iInstance);
                                        },
                                        [](const ISerializablePtr& iTemplate, const QString& iID) {
                                            std::dynamic_pointer_cast<IDBTemplate>(iTemplate)->SetID(iID);
                                        }};
    static const TTemplateKind sMusic = {"musictemplates", "musictemplate_assignment",
                                         [](const IInstanceDataPtr& iInstance) -> ISerializablePtr {
                                             return CreateObject<TDBMusicTemplate>(iInstance);
                                         },
                                         [](const ISerializablePtr& iTemplate, const QString& iID) {
                                             std::dynamic_pointer_cast<IDBMusicTemplate>(iTemplate)->SetID(
                                                 iID);
                                         }};
    static const TTemplateKind sTransition = {
        "transitiontemplates", "transitiontemplate_assignment",
        [](const IInstanceDataPtr& iInstance) -> ISerializablePtr {
            return CreateObject<TDBTransitionTemplate>(iInstance);
        },
        [](const ISerializablePtr& iTemplate, const QString& iID) {
            std::dynamic_pointer_cast<IDBTransitionTemplate>(iTemplate)->SetID(iID);
        }};
    // Only the prefix counts: "/hourtemplates" gives the hour kind and "/musictemplate" the music
    // kind. Whatever matches neither is taken as a transition template, so a route for a further
    // kind needs its own test before the last return.
    if (iPath.startsWith(QLatin1String("/hour")))
        return sHour;
    if (iPath.startsWith(QLatin1String("/music")))
        return sMusic;
    return sTransition;
}

// A member of an uploaded object as a 32-bit integer; 0 when it is missing.
int Int32Member(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    if (!value)
        return 0;
    // Only a missing member counts as 0. One that is present with another type, such as the text
    // "5", is an error whose message quotes the value as JSON.
    if (value->GetType() != TPersistentType::ptNumber)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(value->AsJSon(false, false)));
    const double number = value->AsNumber()->GetValue();
    // Written as a negated range test so that NaN fails too, since its comparisons are false. It
    // must come before the conversion, which is undefined for a double that int cannot hold.
    if (!(number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()))
        throw ERangeError();
    // The fraction is dropped toward zero: 7.9 gives 7 and -7.9 gives -7.
    return int(std::trunc(number));
}

// The template's storage form with its database ID, which the template's own stored forms
// leave out: a client could not otherwise learn the ID of the template it created.
IPersistentStoragePtr AnswerOf(const ISerializablePtr& iTemplate, const QString& iID) {
    IPersistentStoragePtr answer = iTemplate->Save(0);
    // Only an object can take the extra member; a storage form of another type is answered as it
    // is.
    if (answer->GetType() == TPersistentType::ptObject)
        answer->AsObject()->SetString(QStringLiteral("_id"), iID);
    return answer;
}

} // namespace

QString TSQLDBBackend::TemplateXML(const ISerializablePtr& iTemplate) {
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    // The template builds its element for a given document, so the document has to exist before
    // the template is saved into it.
    document->SetDocumentElement(iTemplate->SaveAsXML(document, 0));
    return document->GetXML(false);
}

IPersistentStoragePtr TSQLDBBackend::GetTemplates(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    // The braces limit the collation to SQLite, whose default comparison is by bytes and would put
    // "Beta" before "alpha"; NOCASE puts "alpha" first. The other dialects sort by the collation
    // of the column.
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral(
                      "SELECT idx, name, description FROM %1 ORDER BY name{IF SQLite} COLLATE NOCASE{FI}")
                      .arg(QLatin1String(kind.Table)))
            ->ExecuteQueryPrepared();
    auto answer = std::make_shared<TPersistentArray>();
    while (rows->Next()) {
        const IPersistentObjectPtr entry = answer->AddObject();
        entry->SetString(QStringLiteral("_id"), rows->GetString(1));
        entry->SetString(QStringLiteral("Name"), rows->GetString(2));
        entry->SetString(QStringLiteral("Description"), rows->GetString(3));
    }
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::GetTemplate(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    const QString id = ioRequest.Groups.value(1);
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT name, description, xmldata FROM %1 WHERE idx = :idx")
                      .arg(QLatin1String(kind.Table)));
    // A path ID that is no integer throws here, before the query runs; an integer without a row
    // gets the error below.
    query->SetIntByName(QStringLiteral("idx"), RequestInteger(id));
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    if (!rows->First())
        throw EMessage(QStringLiteral("Invalid ID: %1").arg(id));
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocumentFromString(rows->GetMemo(3));
    const ISerializablePtr result = kind.Create(fInstance);
    result->LoadFromXML(document->GetDocumentElement());
    // The ID comes from the path, because the stored XML does not supply it.
    kind.SetID(result, id);
    // The columns are applied after LoadFromXML so that they override what the XML holds. Name and
    // description then agree with the list that GetTemplates reads from the same columns.
    result->SetField(QStringLiteral("Name"), rows->GetString(1));
    result->SetField(QStringLiteral("Description"), rows->GetString(2));
    return AnswerOf(result, id);
}

IPersistentStoragePtr TSQLDBBackend::PostTemplate(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    const ISerializablePtr result = kind.Create(fInstance);
    // The upload passes through the template object instead of being stored as received, so the
    // table holds the template's own XML form. When loading throws, no row has been written yet.
    result->Load(ioRequest.UploadDocument);
    // PrepareInsert is used here instead of Statement because ExecuteInsert has to return the
    // generated idx, and the dialects obtain it in different ways.
    const ISQLPreparedStatementPtr insert = PrepareInsert(
        QStringLiteral("idx"), QStringLiteral("INSERT INTO %1 (name, description, xmldata) VALUES "
                                              "(:name, :description, :xmldata)")
                                   .arg(QLatin1String(kind.Table)));
    insert->SetStringByName(QStringLiteral("name"), TextField(result, "Name"));
    insert->SetStringByName(QStringLiteral("description"), TextField(result, "Description"));
    insert->SetMemoByName(QStringLiteral("xmldata"), TemplateXML(result));
    // The ID is known only after the insert, when the XML is already stored; it is set on the
    // object just for the answer.
    const QString id = QString::number(ExecuteInsert(insert));
    kind.SetID(result, id);
    return AnswerOf(result, id);
}

IPersistentStoragePtr TSQLDBBackend::PutTemplate(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    const ISerializablePtr result = kind.Create(fInstance);
    result->Load(ioRequest.UploadDocument);
    // The path's ID alone selects the row. An "_id" inside the uploaded document has no influence
    // on which template is overwritten.
    const ISQLPreparedStatementPtr update = Statement(
        QStringLiteral("UPDATE %1 SET name = :name, description = :description, xmldata = :xmldata WHERE "
                       "idx = :idx")
            .arg(QLatin1String(kind.Table)));
    update->SetStringByName(QStringLiteral("name"), TextField(result, "Name"));
    update->SetStringByName(QStringLiteral("description"), TextField(result, "Description"));
    update->SetMemoByName(QStringLiteral("xmldata"), TemplateXML(result));
    update->SetIntByName(QStringLiteral("idx"), RequestInteger(ioRequest.Groups.value(1)));
    // A template that is not there is an error, not a quiet success.
    if (update->ExecuteUpdatePrepared() == 0)
        throw E404(QStringLiteral("Invalid ID: %1").arg(ioRequest.Groups.value(1)));
    return Null();
}

IPersistentStoragePtr TSQLDBBackend::DeleteTemplate(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    const int id = RequestInteger(ioRequest.Groups.value(1));
    // The assignments go first, so that at no point does one refer to a template that is already
    // deleted. Both statements name their parameter idx, which lets one loop bind them alike.
    for (const QString& sql :
         {QStringLiteral("DELETE FROM %1 WHERE template = :idx").arg(QLatin1String(kind.AssignmentTable)),
          QStringLiteral("DELETE FROM %1 WHERE idx = :idx").arg(QLatin1String(kind.Table))}) {
        const ISQLPreparedStatementPtr remove = Statement(sql);
        remove->SetIntByName(QStringLiteral("idx"), id);
        remove->ExecuteUpdatePrepared();
    }
    // Deleting an ID that has no row also ends here: unlike PutTemplate, this route does not look
    // at the number of affected rows.
    return Null();
}

IPersistentStoragePtr TSQLDBBackend::GetTemplateAssignments(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    // A value that does not convert to an integer becomes -1, which the loop below treats as no
    // restriction on that column.
    const int day = StrToIntDefault(ioRequest.Parameter(QStringLiteral("day")), -1);
    const int hour = StrToIntDefault(ioRequest.Parameter(QStringLiteral("hour")), -1);
    // The EXISTS condition leaves out assignments whose template is gone. DISTINCT merges rows
    // that agree in weekday, hour and template; two different templates in the same hour both stay
    // in the answer.
    const ISQLPreparedStatementPtr query = Statement(
        QStringLiteral("SELECT DISTINCT a.weekday, a.hour, a.template FROM %1 a WHERE a.station = :station "
                       "AND a.subplaylist = :subplaylist AND EXISTS (SELECT 1 FROM %2 t WHERE t.idx = "
                       "a.template) ORDER BY a.weekday, a.hour")
            .arg(QLatin1String(kind.AssignmentTable), QLatin1String(kind.Table)));
    query->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    query->SetIntByName(QStringLiteral("subplaylist"), RequestInteger(ioRequest.Groups.value(1)));
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next()) {
        // A row must satisfy both restrictions: with day 2 and no hour, all hours of weekday 2
        // pass; with day 2 and hour 5, only that one slot does.
        if ((day != -1 && rows->GetInt(1) != day) || (hour != -1 && rows->GetInt(2) != hour))
            continue;
        const IPersistentObjectPtr assignment = answer->AddObject();
        assignment->SetNumber(QStringLiteral("Day"), rows->GetInt(1));
        assignment->SetNumber(QStringLiteral("Hour"), rows->GetInt(2));
        assignment->SetString(QStringLiteral("Template"), rows->GetString(3));
    }
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::PutTemplateAssignments(TRequest& ioRequest) {
    const TTemplateKind& kind = KindOfPath(ioRequest.Groups.value(0));
    const int subPlaylist = RequestInteger(ioRequest.Groups.value(1));
    // The upload stands for the complete set of this station and sub-playlist, so an empty array
    // clears it. Assignments of other stations and sub-playlists are left alone.
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM %1 WHERE station = :station AND subplaylist = :subplaylist")
                      .arg(QLatin1String(kind.AssignmentTable)));
    remove->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    remove->SetIntByName(QStringLiteral("subplaylist"), subPlaylist);
    remove->ExecuteUpdatePrepared();
    // Prepared once and run for each entry, with all five parameters bound again in every round.
    const ISQLPreparedStatementPtr insert = Statement(
        QStringLiteral("INSERT INTO %1 (station, subplaylist, weekday, hour, template) VALUES (:station, "
                       ":subplaylist, :weekday, :hour, :template)")
            .arg(QLatin1String(kind.AssignmentTable)));
    const IPersistentArrayPtr assignments = ioRequest.UploadDocument->AsArray();
    for (int i = 0; i < assignments->GetCount(); ++i) {
        const IPersistentObjectPtr assignment = assignments->GetItem(i)->AsObject();
        insert->SetIntByName(QStringLiteral("station"), ioRequest.Station);
        insert->SetIntByName(QStringLiteral("subplaylist"), subPlaylist);
        // Day and Hour are numbers in the document, and a missing one is stored as 0.
        insert->SetIntByName(QStringLiteral("weekday"), Int32Member(assignment, QStringLiteral("Day")));
        insert->SetIntByName(QStringLiteral("hour"), Int32Member(assignment, QStringLiteral("Hour")));
        // The template's ID travels as text, the form in which GetTemplateAssignments sends it, so
        // it is converted here and a text that is no integer ends the request with an error.
        insert->SetIntByName(QStringLiteral("template"),
                             RequestInteger(assignment->FindString(QStringLiteral("Template"), QString())));
        insert->ExecuteUpdatePrepared();
    }
    return Null();
}

IPersistentStoragePtr TSQLDBBackend::GetSubPlaylists(TRequest&) {
    const ISQLPreparedStatementPtr config =
        Statement(QStringLiteral("SELECT value FROM config WHERE name = :name"));
    config->SetStringByName(QStringLiteral("name"), QStringLiteral("MasterPlaylistTargetDuration"));
    const ISQLResultSetPtr value = config->ExecuteQueryPrepared();
    // The default of 3600 serves two cases: no such row in config, and a value that is not an
    // integer. Blanks around the number are removed first, so " 1800 " counts as 1800.
    const int master = value->First() ? StrToIntDefault(value->GetString(1).trimmed(), 3600) : 3600;
    auto answer = std::make_shared<TPersistentArray>();
    // The master playlist has no row in subplaylists, yet must come first: PutSubPlaylists takes
    // entry 0 of the array as the master and uses the positions after it as idx.
    const IPersistentObjectPtr first = answer->AddObject();
    // The name depends on the translation in use and is for display; PutSubPlaylists does not
    // store the name or group of this entry.
    first->SetString(QStringLiteral("Name"), Translate("Master Playlist"));
    first->SetString(QStringLiteral("Group"), QString());
    first->SetNumber(QStringLiteral("TargetDuration"), master);
    // Ordering by idx keeps the positions that PutSubPlaylists assigned, so a client can send the
    // list back in the same order without renumbering it.
    const ISQLResultSetPtr rows =
        Statement(QStringLiteral("SELECT name, groupname, target_duration FROM subplaylists ORDER BY idx"))
            ->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr subPlaylist = answer->AddObject();
        subPlaylist->SetString(QStringLiteral("Name"), rows->GetString(1));
        subPlaylist->SetString(QStringLiteral("Group"), rows->GetString(2));
        subPlaylist->SetNumber(QStringLiteral("TargetDuration"), rows->GetInt(3));
    }
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::PutSubPlaylists(TRequest& ioRequest) {
    const IPersistentArrayPtr subPlaylists = ioRequest.UploadDocument->AsArray();
    // Entry 0 is read further down without another test, so an empty array has to be refused here,
    // before the old rows are deleted.
    if (subPlaylists->GetCount() == 0)
        throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
    Statement(QStringLiteral("DELETE FROM subplaylists"))->ExecuteUpdatePrepared();
    const ISQLPreparedStatementPtr insert = Statement(
        QStringLiteral("INSERT INTO subplaylists (idx, name, groupname, target_duration) VALUES (:idx, "
                       ":name, :groupname, :duration)"));
    // Starts at 1 because entry 0 is the master playlist. An upload of three entries writes two
    // rows, with idx 1 and 2.
    for (int i = 1; i < subPlaylists->GetCount(); ++i) {
        const IPersistentObjectPtr subPlaylist = subPlaylists->GetItem(i)->AsObject();
        insert->SetIntByName(QStringLiteral("idx"), i);
        insert->SetStringByName(QStringLiteral("name"),
                                subPlaylist->FindString(QStringLiteral("Name"), QString()));
        insert->SetStringByName(QStringLiteral("groupname"),
                                subPlaylist->FindString(QStringLiteral("Group"), QString()));
        insert->SetIntByName(QStringLiteral("duration"),
                             Int32Member(subPlaylist, QStringLiteral("TargetDuration")));
        insert->ExecuteUpdatePrepared();
    }
    // Of the master entry only the duration is kept. It becomes decimal text because config values
    // are bound and read back as strings.
    const QString master =
        QString::number(Int32Member(subPlaylists->GetItem(0)->AsObject(), QStringLiteral("TargetDuration")));
    const ISQLPreparedStatementPtr update =
        Statement(QStringLiteral("UPDATE config SET value = :value WHERE name = :name"));
    update->SetStringByName(QStringLiteral("value"), master);
    update->SetStringByName(QStringLiteral("name"), QStringLiteral("MasterPlaylistTargetDuration"));
    // No affected row means that config lacks the setting, so it is inserted. Trying the update
    // first avoids a second row of the same name and works alike in all dialects.
    if (update->ExecuteUpdatePrepared() == 0) {
        const ISQLPreparedStatementPtr insertConfig =
            Statement(QStringLiteral("INSERT INTO config (name, value) VALUES (:name, :value)"));
        insertConfig->SetStringByName(QStringLiteral("name"), QStringLiteral("MasterPlaylistTargetDuration"));
        insertConfig->SetStringByName(QStringLiteral("value"), master);
        insertConfig->ExecuteUpdatePrepared();
    }
    return Null();
}
