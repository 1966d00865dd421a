// The database's file tools on a small station database: the file import with one entry
// done and one failed, the storage synchronisation after its scan, and the attribute
// editor with one field of every kind, the database configuration's sub-playlists, its
// storage and artist group editors, the batch import and export of hour playlists, and the
// file choice and preview of the playlist contents import.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/AdminStoragesEditForm.h"
#include "DB/GUI/DBAdminArtistGroupEditForm.h"
#include "DB/GUI/DBAdminConfigForm.h"
#include "DB/GUI/DBBatchPlaylistForms.h"
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBPlaylistContentsImport.h"
#include "DB/GUI/DBSyncForm.h"
#include "DB/Schema/DBSchema.h"
#include "GUI/Editors/EditAttributesForm.h"
#include "Playlist/Files/M3UPlaylistExporter.h"
#include "Playlist/Files/M3UPlaylistImporter.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "SceneDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Creates a small placeholder file together with its missing parent folders; "Rock/Live/Harbour
// Session.mp3" also makes Rock and Live. An existing file is overwritten. If the file cannot be
// opened, nothing is written and the caller is not told.
void Touch(const QString& iName) {
    QDir().mkpath(QFileInfo(iName).path());
    QFile file(iName);
    if (file.open(QIODevice::WriteOnly))
        file.write("scene audio");
}

// Keeps the event loop turning until iDone returns true or 30 seconds have passed. The condition
// is tested first, so when it already holds no events are processed at all. Nothing is returned,
// so a caller cannot tell a timeout from success and goes on to take its picture either way.
template <class F>
void WaitFor(F&& iDone) {
    QElapsedTimer timer;
    timer.start();
    // Each pass handles pending events for at most 50 ms and then asks iDone again, so work that
    // depends on this thread's event loop can go forward.
    while (!iDone() && timer.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

// Six blocks share one temporary database and one storage folder and take ten pictures in all.
// Their order matters for the storage: the import runs first, with this database as its target,
// and the synchronisation afterwards scans the same storage with whatever is in it by then. Each
// block destroys its forms at its end, and the connection is closed after the last one.
int DBToolsScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    QTemporaryDir dir;
    const QString filename = dir.filePath(QStringLiteral("station.kxdb"));
    const QString storage = dir.filePath(QStringLiteral("music"));
    QDir().mkpath(storage);
    IFactory& factory = iInstance->GetFactory();
    // Item classes, the mp3 extension and the M3U exporter and importer are registered before the
    // database and the forms exist, so that the factory already knows them when they are asked
    // for.
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterAudioFileExtension(QStringLiteral("mp3"));
    factory.RegisterClass<IPlaylistExporter>(TM3UPlaylistExporter::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistImporter>(TM3UPlaylistImporter::ClassType().CreateAdapter(), 0);
    const auto connection = NewSceneDatabase(iInstance, filename, storage);
    connection->SetActiveSync();
    const QString music = connection->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));

    int result = 0;
    {
        const auto items = CreateObject<TPlaylist>(iInstance);
        const char* titles[][2] = {{"Paper Planes Over the River", "Mara Quinn"},
                                   {"Slow Train Home", "Del Morrow & The Cinders"},
                                   {"Glass Houses", "Northbound"}};
        int n = 0;
        for (const auto& [title, artist] : titles) {
            const QString source =
                dir.filePath(QStringLiteral("incoming/%1.mp3").arg(QString::fromUtf8(title)));
            // The counter is compared before it is raised, so files are made for the first and
            // third title (0 and 2) but not for the second (1). "Slow Train Home" therefore points
            // to a file that does not exist, which gives the import its failed entry.
            if (n++ != 1)
                Touch(source);
            const auto item = CreateObject<TFilePlaylistItem>(iInstance);
            item->SetTitle(QString::fromUtf8(title));
            item->SetArtist(QString::fromUtf8(artist));
            // The counter has been raised by now and runs from 1 to 3, which gives 217, 234 and
            // 251 seconds.
            item->SetDuration(200 + 17 * n);
            item->SetFilename(source);
            items->Add(item);
        }
        std::unique_ptr<TDBImportFilesForm> form(CreateInstanceForm<TDBImportFilesForm>(
            nullptr, iInstance, connection, QString(), music, false, items));
        // The subfolder has to be entered before the run is started two lines below.
        form->edStorageSubfolder->setText(QStringLiteral("%a"));
        form->show();
        form->StartStopClicked();
        WaitFor([&] { return !form->IsRunning(); });
        // One more pass lets events that were queued as the run ended reach the form before its
        // picture is taken.
        QApplication::processEvents();
        result |= iSave({form.get()});
    }
    {
        // These files lie in the storage without an item being saved for them, while the item
        // further down names a file that is never made. The scan thus meets differences in both
        // directions.
        Touch(storage + QStringLiteral("/Rock/Live/Harbour Session.mp3"));
        Touch(storage + QStringLiteral("/Rock/Northern Skies.mp3"));
        Touch(storage + QStringLiteral("/Archive/Ondalis-exclude.txt"));
        Touch(storage + QStringLiteral("/Archive/Old Promo.mp3"));
        const auto missing = CreateObject<TFilePlaylistItem>(iInstance);
        missing->SetTitle(QStringLiteral("Long Way Down"));
        // No Touch() for this path: the item is meant to be in the database with its file absent
        // from the storage.
        missing->SetFilename(storage + QStringLiteral("/Pop/Long Way Down.mp3"));
        connection->SavePlaylistItemEx(missing, {TDBSaveOption::soAddItem}, music);
        std::unique_ptr<TDBSyncForm> form(
            CreateInstanceForm<TDBSyncForm>(nullptr, iInstance, connection, QStringLiteral("1")));
        form->cbPreserveFolderStructure->setChecked(true);
        form->show();
        // The scene makes no separate call to start the scan. The form must already report itself
        // busy when show() returns, as otherwise the wait would end at once and the picture would
        // come too early.
        WaitFor([&] { return !form->IsBusy(); });
        result |= iSave({form.get()});
    }
    {
        const auto attributes = CreateObject<TStandardAttributeList>(iInstance);
        // Builds one attribute and appends it, so the order of the calls below is the order of the
        // list. The values default to an empty list, and only the two drop-down kinds pass any.
        const auto define = [&](const char* iName, TAttributeKind iKind, QStringList iValues = {}) {
            const auto attribute = CreateObject<TStandardAttribute>(iInstance);
            attribute->SetName(QString::fromUtf8(iName));
            attribute->SetKind(iKind);
            for (const QString& value : iValues)
                attribute->GetValues()->Add(value);
            attributes->Add(attribute);
        };
        define("Album", TAttributeKind::akSingleLine);
        define("Genre", TAttributeKind::akDropDown, {QStringLiteral("Pop"), QStringLiteral("Rock")});
        define("Speed", TAttributeKind::akDropDownList,
               {QStringLiteral("Slow"), QStringLiteral("Medium"), QStringLiteral("Fast")});
        define("Notes", TAttributeKind::akMultiLine);
        define("Explicit", TAttributeKind::akCheck);
        define("Released", TAttributeKind::akDate);
        define("Intro", TAttributeKind::akTime);
        define("Recorded", TAttributeKind::akDateTime);
        std::unique_ptr<TEditAttributesForm> form(
            CreateInstanceForm<TEditAttributesForm>(nullptr, iInstance, attributes));
        const auto values = std::make_shared<TStringsAdapter>();
        // Each line is a name and a value joined by "=", and the name must equal a defined
        // attribute to belong to its field. Genre and Speed use values from their own lists.
        // "Label code" has no definition above, so the form also gets a value without a matching
        // attribute.
        for (const char* line :
             {"Album=Harbour Lights", "Genre=Rock", "Speed=Medium", "Notes=Recorded live", "Explicit=yes",
              "Released=2024-05-17", "Intro=00:00:12", "Recorded=2023-11-02T20:15:00", "Label code=LC 01234"})
            values->Add(QString::fromUtf8(line));
        // The values come after the definitions, which the form received when it was created.
        form->SetValues(values);
        form->resize(560, 640);
        form->show();
        result |= iSave({form.get()});
    }
    {
        std::unique_ptr<TDBAdminConfigForm> form(
            CreateInstanceForm<TDBAdminConfigForm>(nullptr, iInstance, connection));
        const char* names[][3] = {
            {"Main", "", "01:00:00"}, {"News", "Speech", "00:05:00"}, {"Ads", "Commercial", "00:04:00"}};
        // Text column c goes to table column c + 1 and column 0 is left as it is; for example
        // names[1][2], "00:05:00", lands in row 1, column 3. The form must already have cell items
        // in the first three rows, because item() returns null for an empty cell.
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 3; ++c)
                form->tvSubPlaylists->item(i, c + 1)->setText(QString::fromUtf8(names[i][c]));
        form->pcPages->setCurrentIndex(2);
        form->show();
        result |= iSave({form.get()});
        // The storages are read back from the database as an array. The storage editor is opened
        // on the first entry, so there must be at least one.
        const IPersistentArrayPtr storages =
            connection
                ->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/storages/"), nullptr, nullptr,
                                 nullptr)
                ->AsArray();
        std::unique_ptr<TAdminStoragesEditForm> storageForm(CreateInstanceForm<TAdminStoragesEditForm>(
            nullptr, iInstance, connection, storages->GetItem(0)->AsObject()));
        storageForm->edDescription->setText(QStringLiteral("The music library"));
        storageForm->SetOverrideLocation(QStringLiteral("/mnt/studio-b/music"));
        storageForm->show();
        result |= iSave({storageForm.get()});
        // The artist group is a plain array of names handed to its editor; it is not stored in the
        // database here.
        const auto group = std::make_shared<TPersistentArray>();
        for (const char* artist : {"Mara Quinn", "Mara Quinn & Band", "The Quinn Sisters"})
            group->AddString(QString::fromUtf8(artist));
        std::unique_ptr<TDBAdminArtistGroupEditForm> groupForm(
            CreateInstanceForm<TDBAdminArtistGroupEditForm>(nullptr, iInstance, group));
        groupForm->show();
        result |= iSave({groupForm.get()});
    }
    {
        std::vector<IPlaylistPtr> inputs;
        // Each input holds two items of 1800 seconds, 3600 together, so it fills exactly one hour.
        for (const char* title : {"Morning Light", "Glass Houses", "Old Roads"}) {
            const auto playlist = CreateObject<TPlaylist>(iInstance);
            const auto item = CreateObject<TDummyPlaylistItem>(iInstance);
            item->SetTitle(QString::fromUtf8(title));
            item->SetDuration(1800);
            playlist->Add(item);
            // The second half is a clone, so the playlist holds two separate items rather than the
            // same object twice.
            playlist->Add(std::dynamic_pointer_cast<IPlaylistItem>(item->Clone()));
            inputs.push_back(playlist);
        }
        // Three one-hour inputs counted from 22:00 run until 01:00 on 6 March, so the batch
        // crosses midnight. The export form below starts from the same slot.
        const TDateTime slot = EncodeDateTime(QDate(2026, 3, 5), QTime(22, 0));
        std::unique_ptr<TDBBatchPlaylistImportForm> form(
            CreateInstanceForm<TDBBatchPlaylistImportForm>(nullptr, iInstance, connection, 0, slot, inputs));
        // The split mode is chosen before Generate(), which works from the form's settings. The
        // cast relies on the combo box listing the modes in the order of TPlaylistSplitMode.
        form->cbSplitMode->setCurrentIndex(int(TPlaylistSplitMode::smNone));
        form->Generate();
        form->show();
        result |= iSave({form.get()});
        std::unique_ptr<TDBBatchPlaylistExportForm> exportForm(
            CreateInstanceForm<TDBBatchPlaylistExportForm>(nullptr, iInstance, connection, 0, slot));
        exportForm->edOutputFolder->setText(QStringLiteral("/srv/playout/export"));
        exportForm->show();
        result |= iSave({exportForm.get()});
    }
    {
        std::unique_ptr<TDBPlaylistImportSelectFilesForm> form(
            CreateInstanceForm<TDBPlaylistImportSelectFilesForm>(nullptr, iInstance));
        // The scene passes these names without creating the files.
        form->ChooseFiles(
            {QStringLiteral("/srv/traffic/2026-03-05.m3u"), QStringLiteral("/srv/traffic/2026-03-06.m3u")},
            0);
        form->cbHourSplitMode->setCurrentIndex(int(TPlaylistSplitMode::smFixedTime));
        form->show();
        result |= iSave({form.get()});
        std::vector<IPlaylistPtr> hours;
        int n = 0;
        for (const char* title : {"Morning News", "Breakfast Show", "Traffic and Weather"}) {
            const auto playlist = CreateObject<TPlaylist>(iInstance);
            // The three parts last 600, 660 and 720 seconds, 1980 in total, so each playlist
            // covers 33 minutes of its hour. The first part keeps the bare title and the others
            // become "(part 2)" and "(part 3)".
            for (int i = 0; i < 3; ++i) {
                const auto item = CreateObject<TDummyPlaylistItem>(iInstance);
                item->SetTitle(QString::fromUtf8(title) +
                               (i > 0 ? QStringLiteral(" (part %1)").arg(i + 1) : ""));
                item->SetDuration(600 + 60 * i);
                playlist->Add(item);
            }
            // The counter moves on with each playlist, which puts them at 6:00, 7:00 and 8:00 on
            // the same day.
            playlist->SetBaseTime(EncodeDateTime(QDate(2026, 3, 5), QTime(6 + n++, 0)));
            hours.push_back(playlist);
        }
        std::unique_ptr<TDBPlaylistImportPreviewForm> preview(
            CreateInstanceForm<TDBPlaylistImportPreviewForm>(nullptr, iInstance, connection, hours, 0));
        preview->show();
        result |= iSave({preview.get()});
    }
    connection->SetActive(false);
    return result;
}
