/*
 * Stores which mixer line an action addresses and leaves only the direction, mute or unmute, to
 * the two concrete classes. Both hand their DoExecute to the shared SetMute, which opens the
 * device and switches the line. The configuration dialog reads and writes the three numbers
 * through the interface.
 */
#pragma once

#include "Playlist/Actions/BaseAction.h"

// What the dialog casts an action to, so it handles both mixer actions without knowing their
// classes.
class IBaseMixerAction : public virtual IAction {
public:
    virtual qint32 GetDevice() = 0;
    virtual void SetDevice(qint32 iValue) = 0;
    virtual qint32 GetDestination() = 0;
    virtual void SetDestination(qint32 iValue) = 0;
    virtual qint32 GetSource() = 0;
    virtual void SetSource(qint32 iValue) = 0;
};

// Switches the mute of one mixer line: "Source" -1 is the destination line as a whole. The
// numbers go to the mixer as they are; one that does not exist fails the action.
class TBaseMixerAction : public TBaseAction, public virtual IBaseMixerAction {
    ONDALIS_OBJECT(TBaseMixerAction, TBaseAction, ClassCategoryAttribute("Mixer"))
    ONDALIS_PERSISTENT_FIELDS(TBaseMixerAction, PersistentInteger(&TBaseMixerAction::fDevice, "Device", 0),
                              PersistentInteger(&TBaseMixerAction::fDestination, "Destination", 0),
                              PersistentInteger(&TBaseMixerAction::fSource, "Source", 0))
public:
    using TBaseAction::TBaseAction;

    // The accessors go through GetLocked and SetLocked, one field at a time: three calls in a row
    // are not one atomic change.
    qint32 GetDevice() override { return GetLocked(fDevice); }
    void SetDevice(qint32 iValue) override { SetLocked(fDevice, iValue); }
    qint32 GetDestination() override { return GetLocked(fDestination); }
    void SetDestination(qint32 iValue) override { SetLocked(fDestination, iValue); }
    qint32 GetSource() override { return GetLocked(fSource); }
    void SetSource(qint32 iValue) override { SetLocked(fSource, iValue); }

protected:
    void SetMute(bool iMuted);

    qint32 fDevice = 0;
    qint32 fDestination = 0;
    // A new action addresses channel 0 of the control, not the whole line, which would be -1. The
    // initial values match the defaults in the persistent field list.
    qint32 fSource = 0;
};

class TMuteMixerAction : public TBaseMixerAction {
    ONDALIS_OBJECT(TMuteMixerAction, TBaseMixerAction, ClassIDAttribute("MuteMixer"),
                   ClassDescriptionAttribute("Mute mixer channel"))
public:
    using TBaseMixerAction::TBaseMixerAction;

protected:
    void DoExecute(qint32, qint32) override { SetMute(true); }
};

class TUnmuteMixerAction : public TBaseMixerAction {
    ONDALIS_OBJECT(TUnmuteMixerAction, TBaseMixerAction, ClassIDAttribute("UnmuteMixer"),
                   ClassDescriptionAttribute("Unmute mixer channel"))
public:
    using TBaseMixerAction::TBaseMixerAction;

protected:
    void DoExecute(qint32, qint32) override { SetMute(false); }
};
