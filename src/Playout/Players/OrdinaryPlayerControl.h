#pragma once

#include "Classes/Interfaces/Playout/PlaylistPlayerControlInterface.h"
#include "Playout/Players/PlayerControl.h"

// The player of a playlist in playback: its identity within the station (playlist and player
// number), its device slots "Player%d_%d" and "Player%d_%d_PFL" (both counted from 0), its
// command ID "PLAYER %d-%d" (both counted from 1), its settings in the section of its slot, and
// the item types its playlist may load into it by itself. It shares its playlist's lock, so the
// player and its playlist change under one lock.
class TOrdinaryPlayerControl : public TPlayerControl, public virtual IPlaylistPlayerControl {
    ONDALIS_OBJECT(TOrdinaryPlayerControl, TPlayerControl)
public:
    // iMutex: the playback control's lock. Reads the settings of the player.
    TOrdinaryPlayerControl(IInstanceDataPtr iInstance, int iPlaybackControlIndex, int iIndex,
                           IMutexPtr iMutex);

    int GetPlaybackControlIndex() override { return fPlaybackControlIndex; }
    TPlaylistItemTypes GetAutoLoadItemTypes() override { return GetLocked(fAutoLoadItemTypes); }
    void SetAutoLoadItemTypes(TPlaylistItemTypes iValue) override {
        SetLockedWithDetails(fAutoLoadItemTypes, iValue, cdPCSettings);
    }

protected:
    QString DoGetDeviceConfigID() override;
    void RegisterDevices() override;

private:
    void ReadConfig();

    const int fPlaybackControlIndex;
    TPlaylistItemTypes fAutoLoadItemTypes;
};
