// The way of a new user through the program's own module list: a fresh root folder, and the
// three browser databases added on the settings page "Databases", each set up in its own
// dialog (a folder, a library file, a song table in an SQLite file); after a new start they
// connect from what the page saved and show their items in the database browser.

#include "app/ModuleOrder.h"
#include "modules/MiscDatabases/iTunesDatabaseConfigForm.h"
#include "modules/MiscDatabases/OnTheFlyDatabaseConfigForm.h"
#include "modules/SQLDatabases/BaseConfigurableZeosDatabaseConfigForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "GUI/Browsers/DatabaseBrowserForm.h"
#include "GUI/Browsers/DatabaseTreeView.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Databases/DatabasesConfigPageForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns nothing because ASSERT_TRUE needs a void function; a failure there leaves this helper
// but not the calling test.
void Write(const QString& iPath, const QByteArray& iBytes) {
    // QFile does not create missing folders, so the parents, such as music/sub, are made first.
    QDir().mkpath(QFileInfo(iPath).absolutePath());
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iBytes);
}

// Called twice with the same root: the second instance starts from the files the first one left
// there.
std::shared_ptr<TOndalisInstance> StartInstance(const QString& iRoot) {
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot + "/", QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

// Takes the pointer by reference so that the caller's own hold is dropped by the reset; a copy
// would keep the instance alive and let the wait below run out.
void EndInstance(std::shared_ptr<TOndalisInstance>& ioInstance) {
    ioInstance->GetDatabases()->Clear();
    ioInstance->Finalize();
    // The end object outlives the instance and is what the wait is done on, so it is taken before
    // the reset.
    const std::shared_ptr<TInstanceEnd> end = ioInstance->GetEnd();
    ioInstance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

// Gives the first child with this caption, or an invalid index if there is none. An invalid parent
// stands for the top level, which is how the tests search the databases themselves.
QModelIndex ChildCaptioned(QAbstractItemModel& iModel, const QModelIndex& iParent, const QString& iCaption) {
    for (int row = 0; row < iModel.rowCount(iParent); ++row)
        if (iModel.index(row, 0, iParent).data().toString() == iCaption)
            return iModel.index(row, 0, iParent);
    return {};
}

QStringList Children(QAbstractItemModel& iModel, const QModelIndex& iParent) {
    QStringList result;
    for (int row = 0; row < iModel.rowCount(iParent); ++row)
        result << iModel.index(row, 0, iParent).data().toString();
    return result;
}

TEST(BrowserDatabasesProgramTest, EachBrowserDatabaseIsSetUpInItsDialogAndShowsItsItems) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    // Must be in place before StartInstance, since the instance runs on this config folder.
    Write(root.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    // A folder of music, a library file whose tracks lie on another computer's disk, and the
    // other system's song table.
    const QString folder = root.path() + "/music";
    // Both files are empty, and one lies in a subfolder: the database has to list them without any
    // audio data and to search below its folder.
    Write(folder + "/Morning.wav", {});
    Write(folder + "/sub/Evening.wav", {});
    const QString library = root.path() + "/library/iTunes Music Library.xml";
    // Track 7 is followed to the end of the test: album Day, caption "1 - Sunrise" from track
    // number and name, and a location under /Users/dj/Music that the dialog maps to the music
    // folder.
    Write(library,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Tracks</key><dict>"
          "<key>7</key><dict><key>Track ID</key><integer>7</integer><key>Name</key><string>Sunrise</string>"
          "<key>Artist</key><string>Band</string><key>Album</key><string>Day</string>"
          "<key>Track Number</key><integer>1</integer><key>Total Time</key><integer>200000</integer>"
          "<key>Location</key><string>file://localhost/Users/dj/Music/Sunrise.mp3</string></dict>"
          "</dict><key>Playlists</key><array/></dict></plist>");
    const QString songs = root.path() + "/sam.db";
    {
        // The inner block drops the connection before the instance opens the same file through its
        // own database.
        const ISQLConnectionPtr sql =
            CreateSQLConnection("DriverID=SQLite;Database=" + QuoteConnectionStringValue(songs));
        sql->PrepareStatement("CREATE TABLE songlist (ID INTEGER PRIMARY KEY, artist TEXT, title TEXT, "
                              "filename TEXT, duration INTEGER, info TEXT, xfade TEXT)")
            ->ExecuteUpdatePrepared();
        // The value c=1200 is the cue-in in milliseconds; the item made from this row must start
        // at 1.2 s.
        sql->PrepareStatement(
               "INSERT INTO songlist VALUES (1, 'Singer', 'Ballad', '/srv/ballad.mp3', 180000, "
               "'', 'c=1200')")
            ->ExecuteUpdatePrepared();
    }

    auto instance = StartInstance(root.path());
    {
        // The page lives only in this block, so it is gone before EndInstance waits for the
        // instance to be released.
        std::unique_ptr<TDatabasesConfigPageForm> page(
            CreateInstanceForm<TDatabasesConfigPageForm>(nullptr, instance, true));
        page->show();
        const auto classes = page->GetAddClasses();
        // Class IDs are turned into positions because AddObjectOfClass takes an index into this
        // list. An unknown ID is recorded as a failure and gives -1; the assertion below then
        // stops the test before such an index is used.
        const auto indexOf = [&](const QString& iClassID) {
            for (std::size_t i = 0; i < classes.size(); ++i)
                if (classes[i]->GetClassID() == iClassID)
                    return int(i);
            ADD_FAILURE() << "the page offers no " << iClassID.toStdString();
            return -1;
        };
        const int onTheFly = indexOf("OnTheFly");
        const int iTunes = indexOf("iTunes");
        const int songList = indexOf("SAM4");
        ASSERT_TRUE(onTheFly >= 0 && iTunes >= 0 && songList >= 0);

        // One function per dialog, in the order in which the three databases are added below. The
        // functions run while the dialogs are open, and each must press OK, or its dialog would
        // not close.
        TModalScript dialogs({[&](QWidget* iWindow) {
                                  // The cast proves that the class opened its own kind of dialog.
                                  // A failed ASSERT leaves only this function, not the test.
                                  auto* form = dynamic_cast<TOnTheFlyDatabaseConfigForm*>(iWindow);
                                  ASSERT_NE(form, nullptr);
                                  // Replaces the choice of a folder by a fixed answer, so that no
                                  // further dialog opens and waits for a user.
                                  form->fChooseFolder = [&](QWidget*, const QString& iTitle, const QString&) {
                                      EXPECT_EQ(iTitle, "Select folder");
                                      return folder;
                                  };
                                  // The click calls the function above and puts its result into
                                  // the edit field before it returns.
                                  form->btnDirectory->click();
                                  EXPECT_EQ(form->edDirectory->text(), folder);
                                  // Both settings are looked at again later: the cache file in the
                                  // music folder, and AutoRescan=on in the saved file.
                                  form->cbCached->setChecked(true);
                                  form->cbAutoRescan->setChecked(true);
                                  StepShot(form, "1-on-the-fly-settings");
                                  form->GetOkButton()->click();
                              },
                              [&](QWidget* iWindow) {
                                  auto* form = dynamic_cast<TiTunesDatabaseConfigForm*>(iWindow);
                                  ASSERT_NE(form, nullptr);
                                  form->edFilename->setText(library);
                                  // With this pair /Users/dj/Music/Sunrise.mp3 becomes Sunrise.mp3
                                  // in the music folder, as the file name of the created item
                                  // shows at the end.
                                  form->edSubstPathFrom->setText("/Users/dj/Music");
                                  form->edSubstPathTo->setText(folder);
                                  form->edPlaylistPattern->setText("Hour %h");
                                  EXPECT_TRUE(form->lblPreview->text().startsWith("Hour "))
                                      << form->lblPreview->text().toStdString();
                                  // "Hour " has five characters, so %h must give two, as in "Hour
                                  // 09"; the test holds at whatever hour it runs.
                                  EXPECT_EQ(form->lblPreview->text().size(), 7);
                                  StepShot(form, "2-library-settings");
                                  form->GetOkButton()->click();
                              },
                              [&](QWidget* iWindow) {
                                  auto* form =
                                      dynamic_cast<TBaseConfigurableZeosDatabaseConfigForm*>(iWindow);
                                  ASSERT_NE(form, nullptr);
                                  EXPECT_GE(form->cbProtocol->findText("SQLite"), 0)
                                      << "the drivers of the SQL layer";
                                  EXPECT_EQ(form->edPassword->echoMode(), QLineEdit::Password);
                                  form->cbProtocol->setEditText("SQLite");
                                  form->edHost->setText("studio");
                                  form->edDatabase->setText(songs);
                                  form->edUser->setText("dj");
                                  // The semicolon also separates the parts of a connection string,
                                  // so this password would break one apart if it were put in
                                  // unquoted.
                                  form->edPassword->setText("s3cret;x");
                                  // The browser has to show this caption, and the test finds the
                                  // database by it after the new start.
                                  form->edCustomCaption->setText("Song table");
                                  StepShot(form, "3-song-table-settings");
                                  form->GetOkButton()->click();
                              }});
        // Each call opens a dialog and goes on once the script has closed it. The order fixes the
        // positions in the database list: 0 on the fly, 1 iTunes, 2 song table.
        page->AddObjectOfClass(onTheFly);
        page->AddObjectOfClass(iTunes);
        page->AddObjectOfClass(songList);
        // Three finished functions mean that each call opened its dialog; otherwise the settings
        // checked inside them would have been skipped silently.
        ASSERT_EQ(dialogs.Done(), 3u);
        ASSERT_EQ(instance->GetDatabases()->GetCount(), 3);
        // The tree takes up the new databases while events are processed, so its row count is
        // waited for and not read at once.
        ASSERT_TRUE(ProcessEventsUntil([&] { return page->GetTreeView()->model()->rowCount() == 3; }));
        StepShot(page.get(), "4-databases-page");
        page->SavePermanently();
        // Flushed so that the settings are on disk for the reading below and for the second
        // instance.
        instance->GetConfig()->Flush();
    }
    EndInstance(instance);
    QFile saved(root.path() + "/config/database.ini");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray ini = saved.readAll();
    for (const char* line : {"Type=OnTheFly", "Type=iTunes", "Type=SAM4", "AutoRescan=on", "Protocol=SQLite"})
        EXPECT_TRUE(ini.contains(line)) << line << "\n" << ini.toStdString();
    // Only the part before the semicolon is searched for, so the password would be found even if
    // the rest had been quoted or cut off.
    EXPECT_FALSE(ini.contains("s3cret")) << "the password is stored in clear";

    // A new start: the databases connect from what the page saved and fill the browser.
    instance = StartInstance(root.path());
    {
        const IDatabaseListPtr databases = instance->GetDatabases();
        ASSERT_EQ(databases->GetCount(), 3);
        for (int i = 0; i < databases->GetCount(); ++i)
            databases->GetItem(i)->SetActive(true);
        // Activating a database does not mean that it is connected yet: events are processed until
        // each one reports dsConnected.
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                for (int i = 0; i < databases->GetCount(); ++i)
                    if (databases->GetItem(i)->GetState() != TDatabaseState::dsConnected)
                        return false;
                return true;
            },
            30000));
        EXPECT_TRUE(QFileInfo::exists(folder + "/OnTheFlyCache.kxp"));

        std::unique_ptr<TDatabaseBrowserForm> browser(
            CreateInstanceForm<TDatabaseBrowserForm>(nullptr, instance, QString()));
        browser->resize(420, 560);
        browser->show();
        TDatabaseTreeView& tree = *browser->GetTreeView();
        QAbstractItemModel& model = *tree.model();
        // The caption of this database is its folder followed by a fixed ending; the other two are
        // found by the class's name and by the custom caption.
        const QModelIndex onTheFly = ChildCaptioned(model, {}, folder + " (on the fly)");
        const QModelIndex iTunes = ChildCaptioned(model, {}, "iTunes");
        const QModelIndex songTable = ChildCaptioned(model, {}, "Song table");
        ASSERT_TRUE(onTheFly.isValid() && iTunes.isValid() && songTable.isValid())
            << Children(model, {}).join(", ").toStdString();

        // Expanding starts the filling of a node, and its children are complete only when
        // IsFilling is false. Each level below is therefore expanded and waited for before the
        // next one is searched.
        tree.expand(onTheFly);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        const QModelIndex allFiles = ChildCaptioned(model, onTheFly, "All Files");
        ASSERT_TRUE(allFiles.isValid());
        tree.expand(allFiles);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        // Morning.wav and sub/Evening.wav; the cache file in the same folder must not be counted.
        EXPECT_EQ(model.rowCount(allFiles), 2);

        tree.expand(iTunes);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        const QModelIndex albums = ChildCaptioned(model, iTunes, "Albums");
        tree.expand(albums);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        // The album node exists only through the Album key of the track, as the library has no
        // playlists.
        const QModelIndex album = ChildCaptioned(model, albums, "Day");
        ASSERT_TRUE(album.isValid()) << Children(model, albums).join(", ").toStdString();
        tree.expand(album);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        EXPECT_EQ(Children(model, album), QStringList{"1 - Sunrise"});

        tree.expand(songTable);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        const QModelIndex artists = ChildCaptioned(model, songTable, "Artists");
        tree.expand(artists);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        // The song table is grouped in the same way: the artist column gives the node, the title
        // column the caption below it.
        const QModelIndex singer = ChildCaptioned(model, artists, "Singer");
        ASSERT_TRUE(singer.isValid());
        tree.expand(singer);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !tree.IsFilling(); }));
        EXPECT_EQ(Children(model, singer), QStringList{"Ballad"});
        StepShot(browser.get(), "5-database-browser");

        // Position 1 is the iTunes database, and "7" is the Track ID from the library file.
        const IPlaylistItemPtr sunrise = databases->GetItem(1)->CreatePlaylistItem("7");
        const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(sunrise);
        ASSERT_NE(file, nullptr);
        // No such file exists in the music folder, so the item is created from the library's entry
        // and the path mapping alone.
        EXPECT_EQ(file->GetFilename(), folder + "/Sunrise.mp3");
        EXPECT_DOUBLE_EQ(
            databases->GetItem(2)->CreatePlaylistItem("1")->GetCuePosition(TCuePositionType::ptCueIn), 1.2);
        // The browser goes before the databases it shows are switched off; tree and model are
        // references into it and must not be used from here on.
        browser.reset();
        for (int i = 0; i < databases->GetCount(); ++i)
            databases->GetItem(i)->SetActive(false);
    }
    // The second instance has to end as completely as the first, after browsing and creating items
    // too.
    EndInstance(instance);
}

} // namespace
