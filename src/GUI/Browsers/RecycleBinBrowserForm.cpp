/*
 * Shows the instance's recycle bin as a read-only page that can be sorted and dragged from. It
 * works on the playlist that the instance hands out, not on a copy made here, and a callback fills
 * the time column.
 */
#include "GUI/Browsers/RecycleBinBrowserForm.h"

#include "Classes/Instance/InstanceData.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/PlaylistItemMetadata.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

TRecycleBinBrowserForm::~TRecycleBinBrowserForm() {
    FormDestroy();
}

void TRecycleBinBrowserForm::FormCreate() {
    fPlaylist = fInstance->GetRecycleBin();
    TBasePlaylistBrowserForm::FormCreate();
    fTreeView->SetOptions(
        {TTextPlaylistTreeViewOption::poDragSource, TTextPlaylistTreeViewOption::poSorting});
    // What was deleted is taken from here, never added or rearranged.
    fTreeView->SetReadOnly(true);
    using TColumn = TTextPlaylistTreeView;
    fTreeView->SetColumnVisible(TColumn::colTime, true);
    fTreeView->SetColumnVisible(TColumn::colNumber, false);
    fTreeView->SetColumnVisible(TColumn::colArtist, false);
    fTreeView->SetColumnVisible(TColumn::colDuration, false);
    // The start time belongs to the entry's metadata, not to the item; an entry without metadata
    // of this type yields -2.
    fTreeView->OnGetTimeValue = [](const IPlaylistItemPtr&, const IInterfacePtr& iMetadata) -> TDateTime {
        const auto metadata = std::dynamic_pointer_cast<IPlaylistItemMetadata>(iMetadata);
        return metadata ? metadata->GetStartTime(TStartTimeType::sttStarted) : -2;
    };
}
