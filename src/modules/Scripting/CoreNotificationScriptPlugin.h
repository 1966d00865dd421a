#pragma once

#include "Classes/Object/InstanceObject.h"
#include "Classes/Scripting/ScriptInterface.h"

#include <array>

// The core's part of every background script: its timer ("EnableTimer", "DisableTimer") and
// the calls of its event procedures for the system's messages about on-air state, the
// automation, players, pre-listen, the cartwall, logged items, playlists, commands and
// runtime data. A procedure is bound only when it takes exactly the parameters its event
// passes; one that takes others is never called.
class TCoreNotificationScriptPlugin : public TInstanceObject, public virtual INotificationScriptPlugin {
    ONDALIS_OBJECT(TCoreNotificationScriptPlugin, TInstanceObject,
                   ClassIDAttribute("CoreNotificationScriptPlugin"))
public:
    // iMessageHandle: the background script's queue, where "TIMER" messages are posted.
    TCoreNotificationScriptPlugin(IInstanceDataPtr iInstance, TMessageHandle iMessageHandle);

    void OnCompile(const IScriptPtr& iScript) override;
    void AfterCompile(const IScriptPtr& iScript) override;
    // On the background script's thread; an event procedure's failure reaches the caller.
    void ProcessMessage(const IBaseMessagePtr& iMessage) override;

    // The event procedures, in the order of cEventNames.
    enum class TEvent {
        evTimer,
        evStartup,
        evShutdown,
        evOnAir,
        evOffAir,
        evAutomationOn,
        evAutomationOff,
        evPlayerStart,
        evPlayerStop,
        evPlayerEOFWarning,
        evPlayerStateChange,
        evPlayerPFLOn,
        evPlayerPFLOff,
        evCartwallPlayerStateChange,
        evCartwallOnAirModeChange,
        evItemStart,
        evItemStop,
        evPlaylistChange,
        evPFLOn,
        evPFLOff,
        evExtPFLOn,
        evExtPFLOff,
        evPlaylistEmpty,
        evExecuteCommand,
        evRuntimeDataChange,
        evAfterEditPlaylistItem,
        evCount
    };

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    // Calls the event's procedure when bound; false when it is not.
    bool Call(TEvent iEvent, std::vector<TScriptValue> iArgs);
    void PostTimer();

    TMessageHandle fMessageHandle;
    std::array<TScriptProcMethod, std::size_t(TEvent::evCount)> fProcs;
    bool fTimerEnabled = false;
    qint32 fTimerInterval = 0;
    qint32 fTimerSerial = 0;
};
