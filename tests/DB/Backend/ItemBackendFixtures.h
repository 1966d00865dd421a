/*
 * Gives the backend tests a working backend over one connection, with helpers to create a
 * database, send requests and compare the results. A test gets a connection from
 * CreateSQLiteTestDatabase or CreatePGTestDatabase and hands it to TItemBackend. Request, and Post
 * and Refusal built on it, go through the backend's routes as station 1, while Run and
 * TableChecksums work on the same connection directly, so they can prepare and inspect rows
 * independently of the routes.
 */
#pragma once

#include "DB/Backend/PostgreSQLDBBackend.h"
#include "DB/Backend/SQLiteDBBackend.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/DBFixtures.h"
#include "DB/Schema/DBSchema.h"
#include "DB/SQLTestSupport.h"

#include "Classes/Object/Factory.h"
#include "Classes/PGTestServer.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

// An instance that knows the item classes a database holds, with regions up to "Region 3",
// and a backend of the dialect on one connection.
class TItemBackend {
public:
    // iPostgreSQL has to match the connection; it alone decides which backend class is created,
    // and nothing here compares the two.
    explicit TItemBackend(ISQLConnectionPtr iConnection, bool iPostgreSQL = false)
        : fConnection(std::move(iConnection)) {
        auto config = std::make_shared<TTestConfiguration>();
        for (int r = 1; r <= 3; ++r)
            config->Set("Ondalis", "Regions", QString("Item%1").arg(r), QString("Region %1").arg(r));
        fInstance = MakeTestInstance(config);
        IFactory& factory = fInstance->GetFactory();
        // Items are loaded from documents and rows by class, so a class missing here cannot be
        // read back. The hour test relies on this with a class name that is not registered.
        for (const TInstanceObjectClass* itemClass :
             {&TFilePlaylistItem::ClassType(), &TDummyPlaylistItem::ClassType(),
              &TContainerPlaylistItem::ClassType(), &TRegionContainerPlaylistItem::ClassType()})
            factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
        // Cue data is registered under its own interface, apart from the items; the track that
        // FullFileItem adds needs it when read back.
        factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
        if (iPostgreSQL)
            fBackend = CreateObject<TPostgreSQLDBBackend>(fInstance, fConnection);
        else
            fBackend = CreateObject<TSQLiteDBBackend>(fInstance, fConnection);
    }
    ~TItemBackend() {
        // The backend was created with the instance, so it is dropped before the instance is
        // released. The connection goes afterwards, with the members.
        fBackend.reset();
        ReleaseInstance(fInstance);
    }
    // A copy would share fInstance, and its destructor would release the same instance a second
    // time.
    TItemBackend(const TItemBackend&) = delete;
    TItemBackend& operator=(const TItemBackend&) = delete;

    // Admin is the default level, so a test names a level only where it matters. Errors pass
    // through to the caller; use Refusal to get them as text.
    IPersistentStoragePtr Request(const QString& iMethod, const QString& iURL,
                                  const IPersistentStoragePtr& iDocument = nullptr,
                                  TDBUserLevel iLevel = TDBUserLevel::ulAdmin,
                                  const IStringsPtr& iParameters = nullptr) {
        return fBackend->ProcessRequest(iMethod, iURL, "1", iLevel, nullptr, iDocument, iParameters, nullptr);
    }
    // The new item's ID.
    QString Post(const IPlaylistItemPtr& iItem) {
        return Request("POST", "/items/", iItem->Save(0))->AsString()->GetValue();
    }
    // What the request raised, "no error" when it answered.
    QString Refusal(const QString& iMethod, const QString& iURL,
                    const IPersistentStoragePtr& iDocument = nullptr,
                    TDBUserLevel iLevel = TDBUserLevel::ulAdmin, const IStringsPtr& iParameters = nullptr) {
        // The message of an Exception is returned as it is. Any other standard exception gets a
        // prefix, so it cannot be mistaken for a refusal that a test expects.
        try {
            Request(iMethod, iURL, iDocument, iLevel, iParameters);
        } catch (const Exception& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return QString("another error: ") + e.what();
        }
        return "no error";
    }
    // Goes past the routes and their level checks, for rows a test needs beforehand and for
    // changes behind the backend's back.
    void Run(const QString& iSQL) { fConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared(); }

    std::shared_ptr<TInstanceData> fInstance;
    ISQLConnectionPtr fConnection;
    std::shared_ptr<TSQLDBBackend> fBackend;
};

// The parameters of a request, a line each.
inline IStringsPtr Parameters(const QStringList& iLines) {
    // Each line has the form name=value, for example "parent=root" or "date=2026-03-02".
    const IStringsPtr result = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        result->Add(line);
    return result;
}

inline ISQLConnectionPtr CreateSQLiteTestDatabase(const QString& iFolder) {
    // Creates the file inside iFolder, so the folder has to outlive the connection. Dates are kept
    // as strings, in line with texts such as '2026-01-01 00:00:00.000' that the tests insert.
    const ISQLConnectionPtr connection = CreateSQLConnection(
        "DriverID=SQLite;Database=\"" + iFolder +
        "/music.kxdb\";OpenMode=CreateUTF8;"
        "SharedCache=False;LockingMode=Normal;StringFormat=Unicode;DateTimeFormat=String");
    SetupDatabase(connection, TDBDialect::ddLite);
    return connection;
}

// A fresh PostgreSQL database with the schema, on the test server; nullptr when the server
// cannot run (the caller skips).
inline ISQLConnectionPtr CreatePGTestDatabase(const QString& iName) {
    // The server is shared between tests, so each caller passes a database name of its own.
    TPGTestServer& server = TPGTestServer::Shared();
    const ISQLConnectionPtr connection =
        CreateSQLConnection(server.ConnectionString(server.CreateDatabase(iName)));
    SetupDatabase(connection, TDBDialect::ddProPG);
    return connection;
}

// Every table of the database, each as its row count and the MD5 of all its rows in a fixed
// order: what a request that changes nothing leaves exactly as it was.
inline QStringList TableChecksums(const ISQLConnectionPtr& iConnection) {
    QStringList result;
    // The {IF} blocks leave the query of the connection's own dialect. SQLite's internal tables
    // are skipped, and sorting by name lets two lists be compared place by place.
    const QStringList tables = QueryColumn(
        iConnection, "{IF SQLite}SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                     "'sqlite%' ORDER BY name{FI}{IF PG}SELECT tablename FROM pg_tables WHERE schemaname = "
                     "'public' ORDER BY tablename{FI}");
    for (const QString& table : tables) {
        const QStringList rows = TableRows(iConnection, table, TableColumns(iConnection, table));
        // Gives one text per table, such as "stations:2:" followed by 32 hex digits. With the name
        // and the row count in plain sight, a failed comparison shows which table changed and
        // whether rows came or went.
        result
            << QString("%1:%2:%3")
                   .arg(table)
                   .arg(rows.size())
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(rows.join('\n').toUtf8(), QCryptographicHash::Md5).toHex()));
    }
    return result;
}

// A file item in storage 3 with a value in every column and side table that a file item has.
inline std::shared_ptr<TFilePlaylistItem>
FullFileItem(const IInstanceDataPtr& iInstance, const QString& iFilename = "storage:///3/music/a.mp3") {
    const auto file = CreateObject<TFilePlaylistItem>(iInstance);
    file->SetFilename(iFilename);
    // The quotes here and the line break in the comment below would expose faulty quoting in SQL
    // or JSON.
    file->SetTitle("Song 'one'");
    file->SetArtist("Band");
    file->SetItemType(TPlaylistItemType::pitMusic);
    file->SetDuration(187.25);
    file->SetComment("two\nlines");
    file->SetEndType("Fade");
    file->SetColor(0x004080FF);
    file->SetExternalID("EX-1");
    file->SetFadeDuration(1.5);
    file->SetAmplification(-3);
    file->SetPitch(2);
    file->SetTempo(-4);
    file->GetAttributes()->Add("Genre=Rock");
    file->GetAttributes()->Add("Year=1999");
    file->SetCuePosition(TCuePositionType::ptCueIn, 0.5);
    // ExpectHourEntriesAreTheirRecords expects this 180, so change both together.
    file->SetCuePosition(TCuePositionType::ptStartNext, 180);
    file->SetIconFilename("icon.png");
    file->GetIconData()->SetBase64String("iVBORw0KGgo=");
    const auto track = CreateObject<TTrackCueDataItem>(iInstance);
    track->SetTitle("Part two");
    track->SetPosition(60);
    // Exactly one cue data item; the hour test adds a second and expects 2.
    file->GetCueData()->Add(track);
    return file;
}

inline QString StorageForm(const IPersistentStoragePtr& iValue) {
    // The expected texts in the tests depend on this form: a single line without spaces between
    // members, and "null" for an empty answer.
    return iValue->AsJSon(false, false);
}
