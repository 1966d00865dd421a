#pragma once

#include "Classes/Interfaces/Playlist/PlaylistFileLoaderInterface.h"
#include "Classes/Interfaces/Playout/AutomationControlInterface.h"

#include <functional>

// How the actions that put items into a playlist in playback reach it.

// The control as the actions drive it; EMessage when it is not one that they can drive.
IAutomationControlPtr AsAutomationControl(const IPlaybackControlPtr& iControl);

// The target's next index, 0 when it has no next item.
int NextInsertIndex(IAutomationControl& iTarget);

// The next step of the automation after new items: it fades to them when iWasPlaying,
// else it starts.
void StartAutomation(IAutomationControl& iTarget, bool iWasPlaying);

// Under the target's update (released on failure too): iInsert puts its entries at the
// next index; with iStart the automation then fades or starts as StartAutomation says of
// the state before the insert.
void InsertAtNextIndex(IAutomationControl& iTarget, const std::function<void(int iIndex)>& iInsert,
                       bool iStart);

// The file import of the instance's client list; "No file import is available" when none
// is registered.
IPlaylistFileLoaderPtr GetPlaylistFileLoader(const IInstanceDataPtr& iInstance);
