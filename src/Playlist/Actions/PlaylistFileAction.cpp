/*
 * Carries out the playlist file actions. Each DoExecute finds its target through
 * GetPlaybackControl, has LoadPlaylist expand the file name and read the file, and then assigns,
 * inserts or appends the result. Because loading is part of evaluating the arguments, a load that
 * throws leaves the target's entries as they were.
 */
#include "Playlist/Actions/PlaylistFileAction.h"

#include "Playlist/Actions/AutomationTarget.h"
#include "Playlist/Model/Playlist.h"

void InsertPlaylistAtNextIndex(IAutomationControl& iTarget, const IPlaylistPtr& iPlaylist, bool iStart) {
    InsertAtNextIndex(
        iTarget, [&](int iIndex) { iTarget.InsertList(iIndex, iPlaylist, true); }, iStart);
}

IPlaylistPtr TBasePlaylistAction::LoadPlaylist(qint32 iTimeOffset) {
    return GetPlaylistFileLoader(fInstance)->CreatePlaylistFromFile(
        ExpandVariables(fData, iTimeOffset, TExpansionTarget::etFileName));
}

void TLoadPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    target->Assign(LoadPlaylist(iTimeOffset));
}

void TLoadAndPlayPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    // Has to be read before Assign, so that StartAutomation learns whether the target was playing
    // before its contents were replaced.
    const bool wasPlaying = target->IsPlaying();
    target->Assign(LoadPlaylist(iTimeOffset));
    StartAutomation(*target, wasPlaying);
}

void TInsertPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    // The playlist is loaded before InsertAtNextIndex picks an index, unlike a single file, whose
    // item is created inside the callback.
    InsertPlaylistAtNextIndex(*target, LoadPlaylist(iTimeOffset), false);
}

void TInsertAndPlayPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    InsertPlaylistAtNextIndex(*target, LoadPlaylist(iTimeOffset), true);
}

void TAppendPlaylistAction::DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const IAutomationControlPtr target = AsAutomationControl(GetPlaybackControl(iDefaultPlaylist));
    target->Append(LoadPlaylist(iTimeOffset), true);
}
