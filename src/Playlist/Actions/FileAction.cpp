/*
 * Turns the action's stored file name into a playlist item and inserts it in the target playlist.
 */
#include "Playlist/Actions/FileAction.h"

#include "Classes/FileData/FileFilters.h"
#include "Playlist/Actions/AutomationTarget.h"

QString TFileAction::GetFilter() {
    return AudioFileFilter(fInstance);
}

void TFileAction::InsertFile(qint32 iDefaultPlaylist, qint32 iTimeOffset, bool iStart) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    const QString filename = ExpandVariables(fData, iTimeOffset, TExpansionTarget::etFileName);
    // The item is created in the callback, once the index is known. The callback captures locals
    // by reference, so it must run before this method returns.
    InsertAtNextIndex(
        *target,
        [&](int iIndex) {
            target->Insert(iIndex, GetPlaylistFileLoader(fInstance)->CreatePlaylistItemFromFile(
                                       filename, TFileImportTasks::All(), nullptr));
        },
        iStart);
}
