// The mixdown dialog as the playlist's menu opens it: its output page, its regions and its
// sound processing.

#include "modules/Mixdown/BassMixdownForm.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Puts one song into a playlist, opens the mixdown dialog on it and fills in a target file name.
// The dialog is saved as it opens and then on two further pages. The first result other than 0
// ends the scene and is returned.
int MixdownScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto items = CreateObject<TPlaylist>(iInstance, false);
    const auto song = CreateObject<TFilePlaylistItem>(iInstance);
    song->SetTitle(QStringLiteral("Morning Show Opener"));
    song->SetFilename(QStringLiteral("/music/opener.wav"));
    song->SetDuration(180);
    items->Add(song);
    const std::unique_ptr<TBassMixdownForm> dialog(
        CreateInstanceForm<TBassMixdownForm>(nullptr, iInstance, items));
    dialog->GetFilenameEdit()->setText(QStringLiteral("/home/station/mixdowns/morning-show.mp3"));
    dialog->show();
    int result = iSave({dialog.get()});
    if (result != 0)
        return result;
    // The tab widget is looked up by its Qt object name, so this depends on the form keeping
    // "pcPages".
    auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("pcPages"));
    // Tab indexes start at 0: these are the second and fourth pages, and the third is passed over.
    for (const int page : {1, 3}) {
        pages->setCurrentIndex(page);
        if ((result = iSave({dialog.get()})) != 0)
            return result;
    }
    return 0;
}
