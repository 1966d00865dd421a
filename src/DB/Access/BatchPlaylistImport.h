#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Playlist/Model/Playlist.h"

#include <vector>

// One hour playlist cut from the input of a batch import, and the slot it is saved at.
struct TOutputPlaylistInfo {
    TDateTime Slot = 0;
    IPlaylistPtr Playlist;
};

// The rules that cut playlists read from files into hour playlists at consecutive slots,
// the first at iFirstSlot. Every output holds copies: the inputs stay as they are.
struct TBatchPlaylistSplit {
    TPlaylistSplitMode Mode = TPlaylistSplitMode::smNone;
    // "Duration": the length an hour may reach, in seconds.
    double SplitDuration = 3600;
    // "Title" and "Exact title": the text that starts a new hour.
    QString SplitText;
};

// "Please enter some text to be used for splitting." when a title mode has no text.
std::vector<TOutputPlaylistInfo> SplitBatchPlaylists(const IInstanceDataPtr& iInstance,
                                                     const std::vector<IPlaylistPtr>& iInputs,
                                                     TDateTime iFirstSlot, const TBatchPlaylistSplit& iSplit);
