/*
 * Declares the RM4200D actions as pairs of an interface and a class that implements it. The
 * settings dialogs work through the interfaces, whose getters and setters take the object's lock,
 * while the persistent field tables tie the same members to named configuration entries. Channel
 * and value live in a common base for the PFL and fader actions, and the logic action has its own
 * address and value. The concrete classes differ mainly in the remote operation their DoExecute
 * calls.
 */
#pragma once

#include "Playlist/Actions/BaseRemoteAction.h"

// Actions that drive a console of the RM4200D family: each finds the RemoteID-th such remote
// and calls one of its operations. Channels and addresses outside 0 to 65535 are range
// errors, and then nothing is sent.
class IRM4200DAction : public virtual IRemoteAction {};

class TBaseRM4200DAction : public TBaseRemoteAction, public virtual IRM4200DAction {
    ONDALIS_OBJECT(TBaseRM4200DAction, TBaseRemoteAction)
public:
    using TBaseRemoteAction::TBaseRemoteAction;

protected:
    // Narrows a stored number to the 16 bits the remote's operations take, or throws ERangeError.
    static quint16 Word(qint32 iValue, const char* iWhat);
};

// Shared by the PFL and fader actions, so one dialog class can edit the channel and value of both.
class IRM4200DChannelValueAction : public virtual IRM4200DAction {
public:
    virtual qint32 GetChannel() = 0;
    virtual void SetChannel(qint32 iValue) = 0;
    virtual bool GetValue() = 0;
    virtual void SetValue(bool iValue) = 0;
};

// Holds the data but defines no DoExecute, which is left to the derived actions. The defaults in
// the persistent table match the member initialisers, channel 0 and off, and should be changed
// together.
class TBaseRM4200DChannelValueAction : public TBaseRM4200DAction, public virtual IRM4200DChannelValueAction {
    ONDALIS_OBJECT(TBaseRM4200DChannelValueAction, TBaseRM4200DAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseRM4200DChannelValueAction,
                              PersistentInteger(&TBaseRM4200DChannelValueAction::fChannel, "Channel", 0),
                              PersistentOnOff(&TBaseRM4200DChannelValueAction::fValue, "Value", false))
public:
    using TBaseRM4200DAction::TBaseRM4200DAction;
    qint32 GetChannel() override { return GetLocked(fChannel); }
    // Any 32-bit number is accepted and stored here. The range is checked only when the action
    // runs, so a channel of 70000 can be set and fails in DoExecute.
    void SetChannel(qint32 iValue) override { SetLocked(fChannel, iValue); }
    bool GetValue() override { return GetLocked(fValue); }
    void SetValue(bool iValue) override { SetLocked(fValue, iValue); }

protected:
    qint32 fChannel = 0;
    bool fValue = false;
};

// Adds only the flag for the other channels. Channel and value come from the inherited interface,
// so the channel dialog can load and save this action too.
class IRM4200DSetPFLAction : public virtual IRM4200DChannelValueAction {
public:
    virtual bool GetAutoMute() = 0;
    virtual void SetAutoMute(bool iValue) = 0;
};

class TRM4200DSetPFLAction : public TBaseRM4200DChannelValueAction, public virtual IRM4200DSetPFLAction {
    ONDALIS_OBJECT(TRM4200DSetPFLAction, TBaseRM4200DChannelValueAction, ClassIDAttribute("RM4200DSetPFL"),
                   ClassDescriptionAttribute("Set PFL"), ClassCategoryAttribute("DHD RM4200D/Series 52"))
    ONDALIS_PERSISTENT_FIELDS(TRM4200DSetPFLAction,
                              PersistentBoolean(&TRM4200DSetPFLAction::fAutoMute, "AutoMute", false))
public:
    using TBaseRM4200DChannelValueAction::TBaseRM4200DChannelValueAction;
    bool GetAutoMute() override { return GetLocked(fAutoMute); }
    void SetAutoMute(bool iValue) override { SetLocked(fAutoMute, iValue); }

protected:
    // The implementations in these classes use neither the default playlist nor the time offset.
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    // Handed to SetPFL together with channel and value. The switching of the other channels is
    // left to the remote.
    bool fAutoMute = false;
};

// Has no members and serves to tell this action apart by its type.
class IRM4200DSetAllPFLOffAction : public virtual IRM4200DAction {};

// Has no parameters and so no persistent table of its own. Of the RM4200D dialogs only the base
// one accepts it.
class TRM4200DSetAllPFLOffAction : public TBaseRM4200DAction, public virtual IRM4200DSetAllPFLOffAction {
    ONDALIS_OBJECT(TRM4200DSetAllPFLOffAction, TBaseRM4200DAction, ClassIDAttribute("RM4200DSetAllPFLOff"),
                   ClassDescriptionAttribute("Set all PFL off"),
                   ClassCategoryAttribute("DHD RM4200D/Series 52"))
public:
    using TBaseRM4200DAction::TBaseRM4200DAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Adds nothing to the channel interface, so the general channel dialog covers this action
// completely.
class IRM4200DSetFaderOnAction : public virtual IRM4200DChannelValueAction {};

class TRM4200DSetFaderOnAction : public TBaseRM4200DChannelValueAction,
                                 public virtual IRM4200DSetFaderOnAction {
    ONDALIS_OBJECT(TRM4200DSetFaderOnAction, TBaseRM4200DChannelValueAction,
                   ClassIDAttribute("RM4200DSetFaderOn"), ClassDescriptionAttribute("Set Fader On/Off"),
                   ClassCategoryAttribute("DHD RM4200D/Series 52"))
public:
    using TBaseRM4200DChannelValueAction::TBaseRM4200DChannelValueAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Declares its own value methods instead of deriving from the channel interface. Deriving from it
// would make the channel dialog accept logic actions, which have an address and no channel.
class IRM4200DSetLogicAction : public virtual IRM4200DAction {
public:
    virtual qint32 GetAddress() = 0;
    virtual void SetAddress(qint32 iValue) = 0;
    virtual bool GetValue() = 0;
    virtual void SetValue(bool iValue) = 0;
};

class TRM4200DSetLogicAction : public TBaseRM4200DAction, public virtual IRM4200DSetLogicAction {
    ONDALIS_OBJECT(TRM4200DSetLogicAction, TBaseRM4200DAction, ClassIDAttribute("RM4200DSetLogic"),
                   ClassDescriptionAttribute("Set Logic"), ClassCategoryAttribute("DHD RM4200D/Series 52"))
    ONDALIS_PERSISTENT_FIELDS(TRM4200DSetLogicAction,
                              PersistentInteger(&TRM4200DSetLogicAction::fAddress, "Address", 0),
                              PersistentOnOff(&TRM4200DSetLogicAction::fValue, "Value", false))
public:
    using TBaseRM4200DAction::TBaseRM4200DAction;
    qint32 GetAddress() override { return GetLocked(fAddress); }
    void SetAddress(qint32 iValue) override { SetLocked(fAddress, iValue); }
    bool GetValue() override { return GetLocked(fValue); }
    void SetValue(bool iValue) override { SetLocked(fValue, iValue); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    // Signed and wider than the 16 bits that are sent, so a negative address can be stored and is
    // rejected by Word at execution.
    qint32 fAddress = 0;
    bool fValue = false;
};
