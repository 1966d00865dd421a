// The way of a new user through the program's own module list: a fresh root folder with a new
// SQLite database whose folder "Jingles" gets three items, the three database browsers added
// from the browser panel's Add menu, one item of the tree inserted into the playlist and
// played on the no-audio output, a search and the hour's playlist loaded into the playlist.

#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Routines/DateTime.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/DatabaseBrowserFixtures.h"
#include "GUI/Browsers/DatabaseBrowserForm.h"
#include "GUI/Browsers/DatabasePlaylistBrowserForm.h"
#include "GUI/Browsers/DatabaseSearchBrowserForm.h"
#include "GUI/Browsers/DatabaseTreeView.h"
#include "GUI/Browsers/MergePlaylistForm.h"
#include "GUI/Browsers/PlaylistComparer.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "GUI/ProgramFixtures.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Compares the whole text of each action, so iText must match the menu's wording exactly; the
// first match wins. Gives null when no action fits, which the caller has to check before
// triggering.
QAction* MenuItem(QMenu* iMenu, const QString& iText) {
    for (QAction* action : iMenu->actions())
        if (action->text() == iText)
            return action;
    return nullptr;
}

// Looks at the first column of the rows the model holds now and asks for no loading, so a tree row
// must have been expanded and filled before its children can be found. An invalid iParent means
// the top level. The result is invalid when nothing matches; callers assert on it, since passing
// it on as a parent would search the top level instead.
QModelIndex ChildCaptioned(QAbstractItemModel& iModel, const QModelIndex& iParent, const QString& iCaption) {
    for (int row = 0; row < iModel.rowCount(iParent); ++row)
        if (iModel.index(row, 0, iParent).data().toString() == iCaption)
            return iModel.index(row, 0, iParent);
    return {};
}

TEST(DatabaseBrowserProgramTest, ItemsOfANewDatabaseGoFromTheBrowsersIntoThePlaylistAndOnAir) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    // Written before the instance is created on this root folder, so the playback device is
    // already set to the no-audio output when the program starts.
    WriteFile(root.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    const QString storage = root.path() + "/storage";
    ASSERT_TRUE(QDir().mkpath(storage));
    // One second each, to the frame.
    const std::size_t frames = std::size_t(cRate);
    const QStringList titles{"Morning Jingle", "News Jingle", "Night Jingle"};
    // The title is also the file name: "News Jingle" becomes storage/News Jingle.wav. The items
    // saved further down build the same path, so both places have to change together.
    for (const QString& title : titles)
        WriteFile(storage + "/" + title + ".wav", WavBytes(TestSignal(frames, 2, cRate), 2, cRate));
    const QString filename = root.path() + "/music.kxdb";
    // Creates the file, its schema and the storage row that points at the folder above. The ID it
    // returns has to be given to the connection that opens the file.
    const QString databaseID = NewLiteDatabase(filename, storage);

    // Starts out null and is assigned nowhere else in the test: handing it to the module list is
    // what later gives the test a mixer to render by hand.
    std::shared_ptr<TBassAudioModule> audio;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(audio));
    instance->Initialize();
    instance->GetRemoteController()->SetActive(true);
    auto connection = CreateObject<TDBConnectionLite>(instance);
    connection->SetFilename(filename);
    connection->SetDatabaseID(databaseID);
    connection->SetCustomCaption("Music");
    // Add comes before SetActiveSync because the list gives a database it takes its own active
    // state, which could undo an earlier connect. The synchronous call matters too: the folder and
    // the items are written right after it.
    instance->GetDatabases()->Add(connection);
    connection->SetActiveSync();
    // The three items as the item properties store them: files of the storage, in a folder.
    const QString jingles = connection->CreateFolder("Jingles", QString());
    for (const QString& title : titles) {
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetTitle(title);
        item->SetArtist("Station");
        item->SetFilename(storage + "/" + title + ".wav");
        // frames / cRate = 1.0 second, the length of the WAV files written above.
        item->SetDuration(double(frames) / cRate);
        connection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, jingles);
    }
    {
        // The block around the window makes it and its browsers go away, along with the playlist
        // and player pointers taken inside, before the connection and the instance are taken down.
        std::unique_ptr<TAutoMainForm> window(CreateInstanceForm<TAutoMainForm>(nullptr, instance));
        window->resize(1280, 800);
        window->show();
        TBaseBrowserHostForm* host = window->GetBrowserForm();
        ASSERT_NE(host, nullptr);
        // Adds a browser through the menu and returns it only if the count grew by exactly one;
        // with two browsers open, the new one is at index 2. Otherwise the result is null, and as
        // a dynamic_cast of null stays null, the one ASSERT_NE after each call catches a missing
        // browser as well as one of the wrong type. The check in here is an EXPECT because ASSERT
        // macros cannot be used in a function that returns a value.
        const auto add = [&](const QString& iKind) -> TBaseBrowserForm* {
            QAction* action = MenuItem(host->GetAddMenu(), iKind);
            EXPECT_NE(action, nullptr) << iKind.toStdString();
            if (!action)
                return nullptr;
            const int before = host->GetCount();
            action->trigger();
            return host->GetCount() == before + 1 ? host->GetBrowser(before) : nullptr;
        };

        // The database tree: Music, Folders, Jingles with its three items.
        auto* browser = dynamic_cast<TDatabaseBrowserForm*>(add("Database"));
        ASSERT_NE(browser, nullptr);
        TDatabaseTreeView& tree = *browser->GetTreeView();
        QAbstractItemModel& model = *tree.model();
        const QModelIndex database = ChildCaptioned(model, {}, "Music");
        ASSERT_TRUE(database.isValid());
        tree.expand(database);
        // Children arrive through the event loop after the expansion. Each level is therefore
        // expanded, waited for and only then searched; a lookup made too early would find the
        // "Loading..." row.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        const QModelIndex folders = ChildCaptioned(model, database, "Folders");
        ASSERT_TRUE(folders.isValid());
        tree.expand(folders);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        const QModelIndex folder = ChildCaptioned(model, folders, "Jingles");
        ASSERT_TRUE(folder.isValid());
        tree.expand(folder);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        ASSERT_EQ(model.rowCount(folder), 3);
        StepShot(window.get(), "1-database-browser");

        // The second item by a double click, as the operator picks it.
        const QModelIndex news = model.index(1, 0, folder);
        EXPECT_EQ(news.data().toString(), "Station - News Jingle");
        // Scrolling first brings the row into view, so that the centre of its rectangle is a point
        // the viewport can receive a click on.
        tree.scrollTo(news);
        const QPoint row = tree.visualRect(news).center();
        // The single click has to come first: Qt's item views treat a double click on a row that
        // was not pressed before as a plain press, and nothing would be inserted.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, row);
        const IActivePlaylistPtr playlist = window->GetPlaybackForm(0)->GetTreeView()->GetPlaylist();
        ASSERT_TRUE(ProcessEventsUntil([&] { return playlist->GetCount() == 1; }));
        EXPECT_EQ(playlist->GetItem(0)->GetTitle(), "News Jingle");
        EXPECT_EQ(playlist->GetItem(0)->GetDatabase(), connection->GetUniqueID());
        StepShot(window.get(), "2-item-inserted");

        // It plays on the no-audio output to its end.
        const IPlayerControlPtr player = instance->GetEngine()->GetPlaybackControl(0)->GetPlayer(0);
        // The inserted item is loaded into the player without a command; START is sent only once
        // that is done.
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() == TPlayerState::psLoaded; }));
        // The command counts from 1 where the calls count from 0: "1-1" is the player fetched
        // above with GetPlaybackControl(0) and GetPlayer(0).
        instance->GetRemoteController()->ExecuteCommand("PLAYER 1-1 START");
        ASSERT_TRUE(ProcessEventsUntil([&] { return player->GetState() == TPlayerState::psPlaying; }));
        // Playback advances by what the test renders, not by the clock. Half of the one-second
        // file gives a position of 0.5, checked to within one frame.
        audio->GetNoAudioMixer()->Render(frames / 2);
        const IAudioSourcePtr source = player->GetSource();
        ASSERT_NE(source, nullptr);
        EXPECT_NEAR(source->GetPosition(), 0.5, 1.0 / cRate);
        // The condition does work of its own: every poll renders another 256 frames, and the
        // events handled between polls let the player's change of state come through. Without the
        // rendering the item would never reach its end.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            audio->GetNoAudioMixer()->Render(256);
            return player->GetState() != TPlayerState::psPlaying;
        }));

        // The search finds the three items as one types.
        auto* search = dynamic_cast<TDatabaseSearchBrowserForm*>(add("Database Search"));
        ASSERT_NE(search, nullptr);
        search->cbRequest->setEditText("jingle");
        QTest::keyClick(search->cbRequest->lineEdit(), Qt::Key_Return);
        // Both parts are needed: the third item may arrive while the search still runs, and a
        // search that is not running may just not have begun. The view's rows are awaited
        // separately below, as they can follow the playlist later.
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return search->GetPlaylist()->GetCount() == 3 && !search->IsSearching(); }));
        EXPECT_TRUE(ProcessEventsUntil([&] { return search->GetTreeView()->model()->rowCount({}) == 3; }));
        StepShot(window.get(), "3-search");

        // The hour's playlist of the database, loaded into the playlist.
        const QDateTime now = QDateTime::currentDateTime();
        // Cuts the time down to the full hour, 14:37 to 14:00, which is the slot a new playlist
        // browser is expected to open on.
        const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
        const IPlaylistPtr scheduled = CreateObject<TPlaylist>(instance);
        // Clones go into the scheduled playlist, so the search browser keeps its own items.
        for (int i = 0; i < search->GetPlaylist()->GetCount(); ++i)
            scheduled->Add(search->GetPlaylist()->GetItem(i)->Clone());
        // Saved before the browser is added, so that its first load already finds the playlist.
        connection->SavePlaylist(EncodeDateTime(hour.date(), hour.time()), 0, scheduled);
        auto* hours = dynamic_cast<TDatabasePlaylistBrowserForm*>(add("Database Playlist"));
        ASSERT_NE(hours, nullptr);
        EXPECT_EQ(hours->GetPlaylistSlot(), hour);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !hours->IsLoading(); }));
        EXPECT_EQ(hours->GetPlaylist()->GetCount(), 3);
        EXPECT_TRUE(ProcessEventsUntil([&] { return hours->GetTreeView()->model()->rowCount({}) == 3; }));
        StepShot(window.get(), "4-hour-playlist");
        // Load leaves just the hour's three items in the playlist, and Append adds them once more:
        // 3 + 3 = 6. The wait in between keeps the two steps apart, so each count belongs to one
        // action.
        hours->miLoad->trigger();
        EXPECT_TRUE(ProcessEventsUntil([&] { return playlist->GetCount() == 3; }));
        hours->miAppend->trigger();
        EXPECT_TRUE(ProcessEventsUntil([&] { return playlist->GetCount() == 6; }));
        // The hidden merge compares the playlist (old) with the hour (new) in its window.
        int compared = -1;
        {
            // The script must be in place before the trigger, because the merge window is modal
            // and is answered while it is open. If no such window appears, compared stays at -1
            // and the check below fails.
            TModalScript answers({[&](QWidget* iDialog) {
                if (auto* merge = dynamic_cast<TMergePlaylistForm*>(iDialog)) {
                    compared = merge->GetComparer()->GetCount();
                    // Closes the window as cancelled, which is why the playlist must still hold
                    // six items afterwards.
                    QMetaObject::invokeMethod(merge, "reject");
                }
            }});
            hours->miMerge->trigger();
        }
        EXPECT_GE(compared, 3);
        EXPECT_EQ(playlist->GetCount(), 6) << "the merge window changes nothing";
    }
    // The test's own references to the connection and the audio module, and the items in the
    // recycle bin, are let go before EndProgram, so that none of them outlives the instance they
    // belong to.
    connection->SetActive(false);
    connection.reset();
    instance->GetDatabases()->Clear();
    instance->GetRecycleBin()->Clear();
    audio.reset();
    EndProgram(instance);
}

} // namespace
