#pragma once

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/TestInstance.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Engine/PlaybackEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

// A station on the air as the program runs it, in a temporary root folder: the no-audio
// output, a station database file with the storage "Music" and the folder 5 "Idents", the
// program's module list on an instance whose clock stands at the start given until Run, then
// goes on with the wall clock, its playback engine and a connected SQLite connection.
class TStationOnAir {
public:
    struct TLogRow {
        QString Item;
        QString Start;
        double Duration = 0;
    };

    explicit TStationOnAir(TDateTime iStart) : fStart(iStart) {}

    static void WriteFile(const QString& iName, const QByteArray& iBytes) {
        QFile file(iName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << iName.toStdString();
        file.write(iBytes);
    }

    void Open() {
        ASSERT_TRUE(fTemp.isValid());
        Root = fTemp.path();
        ASSERT_TRUE(QDir(Root).mkpath("config"));
        ASSERT_TRUE(QDir(Root).mkpath("music"));
        WriteFile(Root + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
        Filename = Root + "/station.kxdb";
        QString databaseID;
        {
            const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(Filename, QString(), QString());
            databaseID = SetupDatabase(sql, TDBDialect::ddLite);
            const auto storage = sql->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                       "defaultLocation) VALUES (1, 'Music', '', :location)");
            storage->SetStringByName("location", Root + "/music");
            storage->ExecuteUpdatePrepared();
            sql->PrepareStatement("INSERT INTO folders (idx, parent, name) VALUES (5, NULL, 'Idents')")
                ->ExecuteUpdatePrepared();
        }
        Instance =
            CreateInstanceData<TOndalisInstance>(Root, QString(), QString(), QString(), ProgramModules());
        Instance->SetClock([this] {
            if (!fRunning)
                return fStart;
            return fStart +
                   SecondsToDays(
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - fRunSince).count());
        });
        Instance->Initialize();
        Instance->SetOnAir(true);
        Engine = CreateObject<TPlaybackEngine>(Instance, false);
        Engine->Initialize();
        Connection = CreateObject<TDBConnectionLite>(Instance);
        Connection->SetFilename(Filename);
        Connection->SetDatabaseID(databaseID);
        Instance->GetDatabases()->Add(Connection);
        Connection->SetActiveSync();
        ASSERT_EQ(Connection->GetState(), TDatabaseState::dsConnected)
            << Connection->GetErrorMessage().toStdString();
    }

    // Ident iNumber: two seconds of WAV in the storage, titled "Ident N" in the voice "Voice N",
    // saved into the folder "Idents".
    void AddIdent(int iNumber) {
        const QString path = Root + QStringLiteral("/music/ident%1.wav").arg(iNumber);
        constexpr qsizetype cBytes = qsizetype(88200) * 4;
        WriteFile(path, TWavHeader::Build(false, 2, 44100, cBytes) + QByteArray(cBytes, '\x10'));
        auto item = CreateObject<TFilePlaylistItem>(Instance);
        item->SetTitle(QStringLiteral("Ident %1").arg(iNumber));
        item->SetArtist(QStringLiteral("Voice %1").arg(iNumber));
        item->SetItemType(TPlaylistItemType::pitJingle);
        item->SetFilename(path);
        item->SetDuration(2);
        Connection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QStringLiteral("5"));
    }

    // From now on the clock runs.
    void Run() {
        fRunSince = std::chrono::steady_clock::now();
        fRunning = true;
    }

    // The play log as the database file holds it, oldest first.
    std::vector<TLogRow> PlayLog() const {
        std::vector<TLogRow> rows;
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(Filename, QString(), QString());
        const ISQLResultSetPtr result =
            sql->PrepareStatement(QStringLiteral("SELECT item, starttime, duration FROM playlistlog "
                                                 "WHERE duration IS NOT NULL ORDER BY starttime"))
                ->ExecuteQueryPrepared();
        while (result->Next())
            rows.push_back({result->GetString(1),
                            FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), result->GetTimestamp(2)),
                            result->GetFloat(3)});
        return rows;
    }

    // Ends the station; what the test held of it must be let go before.
    void Close() {
        Instance->Shutdown();
        Engine->Finalize();
        ReleaseObject(Engine, Instance);
        Connection->SetActive(false);
        Instance->GetDatabases()->Clear();
        Connection.reset();
        Instance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = Instance->GetEnd();
        Instance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }

    QString Root;
    QString Filename;
    std::shared_ptr<TOndalisInstance> Instance;
    std::shared_ptr<TPlaybackEngine> Engine;
    std::shared_ptr<TDBConnectionLite> Connection;

private:
    QTemporaryDir fTemp;
    const TDateTime fStart;
    std::atomic<bool> fRunning{false};
    std::chrono::steady_clock::time_point fRunSince;
};
