// The merge window on an hour the database changed: one song dropped, one added, one moved.

#include "Classes/Object/Factory.h"
#include "GUI/Browsers/MergePlaylistForm.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds two versions of one playlist hour from "Artist - Title" strings and shows them in a merge
// form. SceneHour turns each list of strings into a playlist, and the scene passes the results to
// the form as old and then changed. The form is shown before the callback gets its widget, and
// what the callback returns is the scene's result.
IPlaylistPtr SceneHour(const IInstanceDataPtr& iInstance, const std::vector<const char*>& iSongs) {
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(iInstance);
    for (const char* song : iSongs) {
        const QStringList parts = QString::fromUtf8(song).split(QStringLiteral(" - "));
        const auto item = CreateObject<TFilePlaylistItem>(iInstance);
        item->SetFilename(QStringLiteral("/music/%1.mp3").arg(QString::fromUtf8(song)));
        // value() gives an empty string when a song has no " - " in it, where plain indexing would
        // run out of range.
        item->SetArtist(parts.value(0));
        item->SetTitle(parts.value(1));
        // The count is read before the add, so durations run 200, 207, 214, 221 by position. A
        // moved song changes length too: "Paper Kites" has 207 in the old hour and 221 in the
        // changed one.
        item->SetDuration(200 + 7 * double(playlist->GetCount()));
        playlist->Add(item);
    }
    return playlist;
}

} // namespace

int MergePlaylistScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const IPlaylistPtr old = SceneHour(iInstance, {"Harbour Lights - Morning Tide", "The Wrens - Paper Kites",
                                                   "Ada Lark - Northbound", "June Ferro - Glasshouse"});
    const IPlaylistPtr changed =
        SceneHour(iInstance, {"Harbour Lights - Morning Tide", "Ada Lark - Northbound",
                              "Milo Grey - Slow Rivers", "The Wrens - Paper Kites"});
    const std::unique_ptr<TMergePlaylistForm> form(
        CreateInstanceForm<TMergePlaylistForm>(nullptr, iInstance, old, changed));
    form->show();
    return iSave({form.get()});
}
