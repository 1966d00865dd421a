// The way of a new user from the database window to the air, on the program's own module
// list: two idents of the library are dropped into the hour shown in the window's Playlist
// tab and saved; the playout's database playlist action loads that hour, the automation
// plays it on the no-audio output, and the play log of the database tells what went on air.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "DB/Schema/DBSchema.h"
#include "Platform/Sound/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Engine/PlaybackEngine.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

void WriteFile(const QString& iName, const QByteArray& iBytes) {
    QFile file(iName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << iName.toStdString();
    file.write(iBytes);
}

// The items of the play log as the database file holds them, oldest first.
QStringList PlayedItems(const QString& iFilename) {
    QStringList items;
    const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(iFilename, QString(), QString());
    const ISQLResultSetPtr result =
        sql->PrepareStatement(QStringLiteral("SELECT item FROM playlistlog WHERE duration IS NOT NULL "
                                             "ORDER BY starttime"))
            ->ExecuteQueryPrepared();
    while (result->Next())
        items << result->GetString(1);
    return items;
}

TEST(DBWindowHourOnAir, AnHourEditedAndSavedInTheDatabaseWindowPlaysInThePlayout) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path();
    ASSERT_TRUE(QDir(root).mkpath("config"));
    ASSERT_TRUE(QDir(root).mkpath("music"));
    WriteFile(root + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    const QString filename = root + "/station.kxdb";
    QString databaseID;
    {
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(filename, QString(), QString());
        databaseID = SetupDatabase(sql, TDBDialect::ddLite);
        const auto storage = sql->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                   "defaultLocation) VALUES (1, 'Music', '', :location)");
        storage->SetStringByName("location", root + "/music");
        storage->ExecuteUpdatePrepared();
        sql->PrepareStatement("INSERT INTO folders (idx, parent, name) VALUES (5, NULL, 'Idents')")
            ->ExecuteUpdatePrepared();
    }

    // Five seconds into the hour until the automation starts, then on with the wall clock.
    const TDateTime now = EncodeDateTime(QDate(2026, 12, 20), QTime(10, 0, 5));
    std::atomic<bool> running{false};
    std::chrono::steady_clock::time_point start;
    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    instance->SetClock([&] {
        if (!running)
            return now;
        return now +
               SecondsToDays(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    });
    instance->Initialize();
    instance->SetOnAir(true);
    auto engine = CreateObject<TPlaybackEngine>(instance, false);
    engine->Initialize();
    auto connection = CreateObject<TDBConnectionLite>(instance);
    connection->SetFilename(filename);
    connection->SetDatabaseID(databaseID);
    instance->GetDatabases()->Add(connection);
    connection->SetActiveSync();
    ASSERT_EQ(connection->GetState(), TDatabaseState::dsConnected)
        << connection->GetErrorMessage().toStdString();
    for (int i = 1; i <= 2; ++i) {
        const QString path = root + QStringLiteral("/music/ident%1.wav").arg(i);
        constexpr qsizetype cBytes = qsizetype(88200) * 4;
        WriteFile(path, TWavHeader::Build(false, 2, 44100, cBytes) + QByteArray(cBytes, '\x10'));
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetTitle(QStringLiteral("Ident %1").arg(i));
        item->SetFilename(path);
        item->SetDuration(2);
        connection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QStringLiteral("5"));
    }

    QStringList planned;
    {
        TDBMainForm form(instance, connection);
        form.pcMain->setCurrentWidget(form.tsPlaylist);
        ASSERT_EQ(form.GetPlaylistSlot(), EncodeDateTime(QDate(2026, 12, 20), QTime(10, 0)));
        TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
        tree.ExpandNode(tree.FolderRoot());
        TListTreeNode* idents = tree.FindFolderNode(tree.FolderRoot(), "5");
        ASSERT_NE(idents, nullptr);
        tree.setCurrentIndex(tree.GetTreeModel().IndexOf(idents));
        TDBItemTreeView& items = *form.fLibraryItemTreeView;
        std::vector<TListTreeNode*> rows;
        for (const auto& child : items.GetTreeModel().Root()->Children)
            rows.push_back(child.get());
        ASSERT_EQ(rows.size(), 2u);
        items.SelectNodes(rows, false);
        // The library's rows dropped into the hour below its last entry.
        form.fPlaylistTreeView->DropOn(&items, nullptr, nullptr, TDropMode::dmNowhere, {});
        const IPlaylistPtr hour = form.GetPlaylistContent().at(0);
        ASSERT_EQ(hour->GetCount(), 2);
        for (int i = 0; i < hour->GetCount(); ++i)
            planned << hour->GetItem(i)->GetDatabaseID();
        EXPECT_TRUE(form.PlaylistModified());
        form.acSave->trigger();
        EXPECT_FALSE(form.PlaylistModified());
        // Nothing is left to ask about: the window closes at once.
        EXPECT_TRUE(form.close());
    }

    IFactory& factory = instance->GetFactory();
    auto load = std::dynamic_pointer_cast<IDatabasePlaylistAction>(
        factory.CreateObjectByClassID<IAction>("DatabaseLoadPlaylist"));
    ASSERT_NE(load, nullptr);
    load->SetDatabaseID(connection->GetUniqueID());
    load->Execute(0, 0);
    std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    ASSERT_EQ(control->GetCount(), 2);
    QStringList loaded;
    for (int i = 0; i < control->GetCount(); ++i)
        loaded << control->GetItem(i)->GetDatabaseID();
    EXPECT_EQ(loaded, planned);

    control->SetAutomation(true);
    start = std::chrono::steady_clock::now();
    running = true;
    control->AutomationPlay();
    QStringList played;
    EXPECT_TRUE(WaitUntil(
        [&] {
            played = PlayedItems(filename);
            return played.size() >= 2;
        },
        std::chrono::seconds(60)))
        << played.join(' ').toStdString();
    EXPECT_EQ(played, planned);

    control.reset();
    load.reset();
    instance->Shutdown();
    engine->Finalize();
    ReleaseObject(engine, instance);
    connection->SetActive(false);
    instance->GetDatabases()->Clear();
    connection.reset();
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
