// The playlist calendar over a week in which some hours are planned (one short of its
// target, one with an error found by the check), with its grid menu open; then the preview
// of a library import with two changed items and three it could not match.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "DB/GUI/DBImportPreviewForm.h"
#include "DB/GUI/Scheduling/DBSelectPlaylistForm.h"
#include "GUI/Forms/ProgressForm.h"
#include "Playlist/Model/Playlist.h"
#include "SceneDatabase.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Day 1 is Monday, 2 March 2026, and day 7 the Sunday after it. SceneSlot(3, 10), for example, is
// Wednesday, 4 March at 10:00.
TDateTime SceneSlot(int iDay, int iHour) {
    return EncodeDateTime(QDate(2026, 3, 1 + iDay), QTime(iHour, 0));
}

} // namespace

// Fills a temporary station database first, then takes three pictures of the calendar and two of
// the import preview. Each form lives in a block of its own, so it is gone before the connection
// is closed and the folder deleted. The results are joined with |=, which keeps any failure but
// does not count them.
int DBCalendarScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    QTemporaryDir dir;
    QString storage;
    const auto connection = NewSceneStationDatabase(iInstance, dir.path(), storage);
    iInstance->GetDatabases()->Add(connection);
    connection->SetActiveSync();
    // Saves a playlist with a single item of iDuration seconds in the given slot. With
    // iMissingFile the item refers to a file that the scene does not create, which gives the check
    // something to find; otherwise it is a dummy item without a file.
    const auto hour = [&](int iDay, int iHour, double iDuration, bool iMissingFile = false) {
        const IPlaylistPtr playlist = CreateObject<TPlaylist>(iInstance);
        IPlaylistItemPtr item;
        if (iMissingFile) {
            auto file = CreateObject<TFilePlaylistItem>(iInstance);
            file->SetFilename(storage + QStringLiteral("/gone.mp3"));
            item = file;
        } else {
            item = CreateObject<TDummyPlaylistItem>(iInstance);
        }
        item->SetTitle(QStringLiteral("Morning Show"));
        item->SetDuration(iDuration);
        playlist->Add(item);
        connection->SavePlaylist(SceneSlot(iDay, iHour), 0, playlist);
    };
    // Plans the hours from 6 to 9 on Monday to Friday, 20 playlists that fill their 3600 seconds
    // exactly.
    for (int day = 1; day <= 5; ++day)
        for (int h = 6; h <= 9; ++h)
            hour(day, h, 3600);
    // Tuesday at 10 is 300 seconds short of the hour. Wednesday at 10 has the full length, but its
    // file is missing.
    hour(2, 10, 3300);
    hour(3, 10, 3600, true);

    int result = 0;
    {
        const auto form = TDBSelectPlaylistForm::Create(nullptr, DateTimeToQDateTime(SceneSlot(3, 10)), 0,
                                                        connection, iInstance);
        form->resize(900, 700);
        form->show();
        QApplication::processEvents();
        result |= iSave({form.get()});
        // The arguments are the first and last day and the first and last hour, so only Wednesday
        // at 10 is checked. It runs after the first picture, which therefore shows the week
        // unchecked.
        form->CheckPlaylistErrors(3, 3, 10, 10);
        // The check can leave a progress window open. It is only hidden here and deleted once the
        // calendar form is gone.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<TProgressForm*>(window))
                window->hide();
        QApplication::processEvents();
        result |= iSave({form.get()});
        form->vstGrid->setCurrentCell(7, 2);
        // popup returns at once, while exec would wait for a choice and no picture could be taken.
        // The menu opens at the centre of the cell that was just made current, so both lines must
        // name the same row and column.
        form->pmGrid->popup(form->vstGrid->viewport()->mapToGlobal(
            form->vstGrid->visualRect(form->vstGrid->model()->index(7, 2)).center()));
        QApplication::processEvents();
        // The menu is a window of its own and not part of the form's picture, so it is passed
        // along separately.
        result |= iSave({form.get(), form->pmGrid});
        form->pmGrid->hide();
    }
    // topLevelWidgets returns a list by value, so deleting windows does not disturb the loop over
    // it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<TProgressForm*>(window))
            delete window;
    {
        const IPlaylistPtr modified = CreateObject<TPlaylist>(iInstance);
        const IPlaylistPtr added = CreateObject<TPlaylist>(iInstance);
        const QStringList titles{QStringLiteral("Harbour Lights"), QStringLiteral("Northern Road"),
                                 QStringLiteral("Evening Tide"), QStringLiteral("Salt and Stone"),
                                 QStringLiteral("Long Way Home")};
        // The titles get durations of 180, 197, 214, 231 and 248 seconds and the external IDs
        // MM4100 to MM4104. The first two are saved to the library and go into the modified list,
        // the other three stay unsaved and go into the added list.
        for (int i = 0; i < titles.size(); ++i) {
            auto item = CreateObject<TFilePlaylistItem>(iInstance);
            item->SetTitle(titles[i]);
            item->SetArtist(QStringLiteral("The Quay Band"));
            item->SetDuration(180 + 17 * i);
            item->SetFilename(storage + QStringLiteral("/music/%1.mp3").arg(titles[i]));
            item->SetExternalID(QStringLiteral("MM%1").arg(4100 + i));
            // The changed ones are library items, with their IDs.
            if (i < 2)
                modified->Add(connection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, QString()));
            else
                added->Add(item);
        }
        const std::unique_ptr<TDBImportPreviewForm> preview(
            CreateInstanceForm<TDBImportPreviewForm>(nullptr, iInstance, connection, modified, added));
        preview->show();
        QApplication::processEvents();
        result |= iSave({preview.get()});
        preview->tcPlaylist->setCurrentIndex(1);
        QApplication::processEvents();
        result |= iSave({preview.get()});
    }
    // The local handle keeps the connection alive after the list has let go of it, so it can still
    // be closed here.
    iInstance->GetDatabases()->Clear();
    connection->SetActive(false);
    return result;
}
