#pragma once

#include "Classes/Interfaces/Cartwall/CartwallItemCommand.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"

class IAudioCartwallItem;
using IAudioCartwallItemPtr = std::shared_ptr<IAudioCartwallItem>;

// The player of one cart of a cartwall page. It shares the cartwall's lock and announces
// "CARTPLAYERCONTROL_CHANGE" (change bits), and "CARTPLAYERCONTROL_TRIGGERS" (the cart's
// object ID, the TCartwallTriggerCondition ordinal) when its cart's triggers are due.
class ICartPlayerControl : public virtual IUpdateObject {
public:
    // The cart played.
    virtual IAudioCartwallItemPtr GetItem() = 0;
    virtual TPlayerState GetState() = 0;
    // The source that plays in the cartwall's on-air mode (pre-listen in PFL); none before
    // it is loaded.
    virtual ISourceControlPtr GetCurrentSourceControl() = 0;
    // Why the cart could not be loaded (in psError).
    virtual QString GetErrorMessage() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // A hard stop, whatever the cart's options.
    virtual void Stop() = 0;
    virtual void FadeOut() = 0;
    // FadeOut when the cart fades on stop commands, else Stop.
    virtual void StopOrFadeOut() = 0;
    // What a click on the cart's tile does in the player's state.
    virtual void Click() = 0;
    // A cart command ("START", "VOLUME 50%" ...); a text that is none is ignored.
    virtual void ExecuteCommand(const QString& iCommand) = 0;
    virtual void ExecuteItemCommand(TCartwallItemCommand iCommand) = 0;
    // The cart's playback volume in dB (0 = as recorded).
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
};
using ICartPlayerControlPtr = std::shared_ptr<ICartPlayerControl>;
