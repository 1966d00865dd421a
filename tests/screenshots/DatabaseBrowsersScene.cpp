// The three browsers of the database on a small SQLite library: the tree opened down to a
// folder's items, a search for "jingle" and the hour's playlist of the database.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Schema/DBSchema.h"
#include "GUI/Browsers/DatabaseBrowserForm.h"
#include "GUI/Browsers/DatabasePlaylistBrowserForm.h"
#include "GUI/Browsers/DatabaseSearchBrowserForm.h"
#include "GUI/Browsers/DatabaseTreeView.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "SceneDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Goes through the rows directly under iParent and returns the first whose text in column 0 equals
// the caption exactly, case included. An invalid parent means the top level of the model. Without
// a match the result is an invalid index, which would again mean the top level if passed on as a
// parent.
QModelIndex Captioned(QAbstractItemModel& iModel, const QModelIndex& iParent, const QString& iCaption) {
    for (int row = 0; row < iModel.rowCount(iParent); ++row)
        if (iModel.index(row, 0, iParent).data().toString() == iCaption)
            return iModel.index(row, 0, iParent);
    return {};
}

} // namespace

// Saves six songs and an hour playlist, then opens three browsers that stay alive together for one
// picture. The browsers are given the instance but no connection, so the database has to be in the
// instance's list before they are created. Loading goes on while events are processed, so each
// browser is waited for with a limit of 5 seconds.
int DatabaseBrowsersScene(const IInstanceDataPtr& iInstance,
                          const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    const QString storage = iInstance->GetRootFolder() + QStringLiteral("dbstorage");
    QDir().mkpath(storage);
    const QString filename = iInstance->GetRootFolder() + QStringLiteral("scene.kxdb");
    // The database lies in the instance's root folder and can outlast a run, so an old file is
    // removed to start empty. If there is none, remove() just returns false.
    QFile::remove(filename);
    auto connection = NewSceneDatabase(iInstance, filename, storage);
    connection->SetCustomCaption(QStringLiteral("Music library"));
    iInstance->GetDatabases()->Add(connection);
    connection->SetActiveSync();
    const QString jingles = connection->CreateFolder(QStringLiteral("Jingles"), QString());
    connection->CreateFolder(QStringLiteral("Music"), QString());
    const IPlaylistPtr hour = CreateObject<TPlaylist>(iInstance);
    const struct {
        const char* Artist;
        const char* Title;
        double Duration;
    } songs[] = {{"Station", "Morning jingle", 8},        {"Station", "News jingle", 12},
                 {"Harbour Lights", "Morning Tide", 214}, {"Ada Lark", "Northbound", 187},
                 {"Station", "Night jingle", 9},          {"The Wrens", "Paper Kites", 241}};
    for (const auto& song : songs) {
        const QString name = storage + QLatin1Char('/') + QLatin1String(song.Title) + QStringLiteral(".mp3");
        QFile file(name);
        // Opening for writing is enough to create an empty file, which is closed when the loop
        // pass ends. Files are named after the title, so the titles must differ.
        file.open(QIODevice::WriteOnly);
        auto item = CreateObject<TFilePlaylistItem>(iInstance);
        item->SetArtist(QLatin1String(song.Artist));
        item->SetTitle(QLatin1String(song.Title));
        item->SetFilename(name);
        item->SetDuration(song.Duration);
        // The test is case-sensitive and matches three titles: the morning, news and night
        // jingles. They go to the Jingles folder, and the other songs are saved with an empty
        // folder id.
        const bool jingle = QLatin1String(song.Title).contains(QLatin1String("jingle"));
        // The hour takes the item that the save returns, not the local one.
        hour->Add(
            connection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, jingle ? jingles : QString()));
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Minutes are dropped, so at 14:37 the playlist is stored for 14:00 today. This follows the
    // system clock, and the stored hour changes from run to run.
    connection->SavePlaylist(EncodeDateTime(now.date(), QTime(now.time().hour(), 0)), 0, hour);

    int result = 0;
    {
        std::unique_ptr<TDatabaseBrowserForm> tree(
            CreateInstanceForm<TDatabaseBrowserForm>(nullptr, iInstance, QString()));
        tree->resize(320, 420);
        tree->show();
        TDatabaseTreeView& view = *tree->GetTreeView();
        QAbstractItemModel& model = *view.model();
        // Waits until the view has finished filling, or gives up after 5 seconds without reporting
        // it.
        const auto Filled = [&view] {
            QElapsedTimer filling;
            filling.start();
            while (view.IsFilling() && filling.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        // The path is opened level by level: a child can be looked up only when its parent has
        // been expanded and filled, so each wait stands before the next search.
        const QModelIndex database = Captioned(model, {}, QStringLiteral("Music library"));
        view.expand(database);
        Filled();
        const QModelIndex folders = Captioned(model, database, QStringLiteral("Folders"));
        view.expand(folders);
        Filled();
        const QModelIndex folder = Captioned(model, folders, QStringLiteral("Jingles"));
        view.expand(folder);
        Filled();
        // Row 1 is the second entry of the folder, which received three items above.
        view.setCurrentIndex(model.index(1, 0, folder));

        std::unique_ptr<TDatabaseSearchBrowserForm> search(
            CreateInstanceForm<TDatabaseSearchBrowserForm>(nullptr, iInstance, QString()));
        search->resize(320, 420);
        search->show();
        search->cbRequest->setEditText(QStringLiteral("jingle"));
        search->StartSearch();
        QElapsedTimer timer;
        timer.start();
        // Waiting for the search to end is not enough, as the playlist must also hold its hits.
        // Three is the number of saved titles that contain "jingle"; with fewer, the loop would
        // run to its time limit.
        while ((search->IsSearching() || search->GetPlaylist()->GetCount() < 3) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        std::unique_ptr<TDatabasePlaylistBrowserForm> hours(
            CreateInstanceForm<TDatabasePlaylistBrowserForm>(nullptr, iInstance, QString()));
        hours->resize(320, 420);
        hours->show();
        // Restarted so that the hour browser gets its own 5 seconds, not what the search left
        // over.
        timer.restart();
        while (hours->IsLoading() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        result = iSave({tree.get(), search.get(), hours.get()});
    }
    // The browsers are gone by now, so the connection is closed and then taken out of the
    // instance's list.
    connection->SetActive(false);
    iInstance->GetDatabases()->Clear();
    return result;
}
