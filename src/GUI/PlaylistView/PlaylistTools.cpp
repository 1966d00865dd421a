#include "GUI/PlaylistView/PlaylistTools.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "Playlist/Model/Playlist.h"

void ErrorCheckPlaylist(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist) {
    const auto progress = std::make_shared<TProgressFormWrapper>(
        iInstance, Translate("Check playlist for errors"), iPlaylist->GetCount(), false);
    const int errors = iPlaylist->ErrorCheck(nullptr, progress);
    progress->AddMessage(errors > 0 ? Translate("Error check completed, %1 errors found").arg(errors)
                                    : Translate("Error check completed, no errors found"));
}
