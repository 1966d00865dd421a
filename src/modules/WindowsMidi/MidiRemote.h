#pragma once

#include "Classes/Remote/BaseRemote.h"
#include "modules/WindowsMidi/MidiCommandList.h"
#include "modules/WindowsMidi/WindowsMidiModule.h"

#include <optional>

class IMidiRemote : public virtual IRemote {
public:
    // The input device's number in the module's table; a change restarts a working remote.
    virtual int GetDevice() = 0;
    virtual void SetDevice(int iValue) = 0;
    // The list itself, not a copy; it shares the remote's lock.
    virtual IMidiCommandListPtr GetCommands() = 0;
};
using IMidiRemotePtr = std::shared_ptr<IMidiRemote>;

// Runs its commands, in list order, against every short message of its input device. It
// hears the module from its creation on and drops what arrives while it does not work.
class TMidiRemote : public TBaseRemote, public virtual IMidiRemote {
    ONDALIS_OBJECT(TMidiRemote, TBaseRemote, ClassIDAttribute("MIDI"), ClassDescriptionAttribute("MIDI"))
public:
    // "Module not found" without the MIDI module.
    explicit TMidiRemote(const IInstanceDataPtr& iInstance);

    int GetDevice() override { return GetLocked(fDevice); }
    void SetDevice(int iValue) override { SetLocked(fDevice, iValue); }
    IMidiCommandListPtr GetCommands() override { return fCommands; }

protected:
    void CreateMessageQueue() override;
    void BeforeDestruction() override;
    void SetMutex(const IMutexPtr& iValue) override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    // Reads the commands of the "Command" groups, then those of the flat keys "Message%d"
    // (six hex digits: status, data 1 and data 2, whose top bits code the condition) with
    // "Action%d", up to the first missing one; the flat keys are never written back.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    IMidiModulePtr fModule;
    IMidiCommandListPtr fCommands;
    int fDevice = 0;
    // The device that the activation acquired, which a deactivation releases even when the
    // setting has changed since.
    std::optional<int> fAcquired;
};
