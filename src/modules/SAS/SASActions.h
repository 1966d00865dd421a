/*
 * Declares the actions as two parallel trees: interfaces through which a caller reads and changes
 * the settings, and classes that store those settings and run the operation. The branches follow
 * the settings needed: a source name, a name with a level, that pair with a fade time, or a GPI
 * number. Each value lives in a persistent field behind locked accessors, and the classes at the
 * ends of the tree add DoExecute. On and off are separate classes, so the state sent is fixed by
 * the class and is not a setting.
 */
#pragma once

#include "Playlist/Actions/BaseRemoteAction.h"

// Actions that drive a console: each finds the RemoteID-th console remote (either line),
// checks its values and calls one operation of the remote. Nothing is sent when a check fails.
class ISASAction : public virtual IRemoteAction {};

// Common root of the action classes below. ISASAction is inherited virtually here and in the
// interfaces, so a class that reaches it through both its base and its own interface still has a
// single ISASAction part.
class TBaseSASAction : public TBaseRemoteAction, public virtual ISASAction {
    ONDALIS_OBJECT(TBaseSASAction, TBaseRemoteAction)
public:
    using TBaseRemoteAction::TBaseRemoteAction;
};

class ISASSourceAction : public virtual ISASAction {
public:
    virtual QString GetSourceName() = 0;
    virtual void SetSourceName(const QString& iValue) = 0;
};

class TBaseSASSourceAction : public TBaseSASAction, public virtual ISASSourceAction {
    ONDALIS_OBJECT(TBaseSASSourceAction, TBaseSASAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseSASSourceAction,
                              PersistentString(&TBaseSASSourceAction::fSourceName, "SourceName"))
public:
    using TBaseSASAction::TBaseSASAction;
    QString GetSourceName() override { return GetLocked(fSourceName); }
    // Neither the length nor the existence of the name is checked here; an unknown source shows
    // itself only when the remote is called.
    void SetSourceName(const QString& iValue) override { SetLocked(fSourceName, iValue); }

protected:
    // A name and not a fader number: the remote looks up the fader when the action runs, so the
    // setting still holds after the console moves the source to another fader.
    QString fSourceName;
};

class ISASSourceLevelAction : public virtual ISASSourceAction {
public:
    virtual qint32 GetLevel() = 0;
    virtual void SetLevel(qint32 iValue) = 0;
};

// Level or gain in dB, -128 to 127.
class TBaseSASSourceLevelAction : public TBaseSASSourceAction, public virtual ISASSourceLevelAction {
    ONDALIS_OBJECT(TBaseSASSourceLevelAction, TBaseSASSourceAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseSASSourceLevelAction,
                              PersistentInteger(&TBaseSASSourceLevelAction::fLevel, "Level", 0))
public:
    using TBaseSASSourceAction::TBaseSASSourceAction;
    qint32 GetLevel() override { return GetLocked(fLevel); }
    // Stores the value unchecked: setting 200 succeeds, and running the action then raises
    // ERangeError from CheckedLevel.
    void SetLevel(qint32 iValue) override { SetLocked(fLevel, iValue); }

protected:
    // ERangeError outside -128 to 127.
    qint8 CheckedLevel() const;

    // Wider than the qint8 the remote takes, so that an out-of-range setting can still be
    // recognised: 200 narrowed at once would read as -56. The initial 0 matches the default of the
    // persistent field; keep the two equal.
    qint32 fLevel = 0;
};

class ISASSetFaderLevelAction : public virtual ISASSourceLevelAction {
public:
    virtual qint32 GetFadeTime() = 0;
    virtual void SetFadeTime(qint32 iValue) = 0;
};

// The fade time in ms goes to the console in whole steps of 40 ms (0 to 65535 steps).
class TSASSetFaderLevelAction : public TBaseSASSourceLevelAction, public virtual ISASSetFaderLevelAction {
    ONDALIS_OBJECT(TSASSetFaderLevelAction, TBaseSASSourceLevelAction, ClassIDAttribute("SASSetFaderLevel"),
                   ClassDescriptionAttribute("Set fader level"), ClassCategoryAttribute("SAS"))
    ONDALIS_PERSISTENT_FIELDS(TSASSetFaderLevelAction,
                              PersistentInteger(&TSASSetFaderLevelAction::fFadeTime, "FadeTime", 0))
public:
    using TBaseSASSourceLevelAction::TBaseSASSourceLevelAction;
    qint32 GetFadeTime() override { return GetLocked(fFadeTime); }
    void SetFadeTime(qint32 iValue) override { SetLocked(fFadeTime, iValue); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    // Kept in ms; DoExecute converts it on each run, so 1000 is passed on as 25 steps and 0 as 0
    // steps.
    qint32 fFadeTime = 0;
};

class ISASSetFaderInputGainAction : public virtual ISASSourceLevelAction {};

// Adds no setting to the source and level of its base: the gain has no fade time, and CheckedLevel
// limits it just as it does a fader level.
class TSASSetFaderInputGainAction : public TBaseSASSourceLevelAction,
                                    public virtual ISASSetFaderInputGainAction {
    ONDALIS_OBJECT(TSASSetFaderInputGainAction, TBaseSASSourceLevelAction,
                   ClassIDAttribute("SASSetFaderInputGain"),
                   ClassDescriptionAttribute("Set fader input gain"), ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSourceLevelAction::TBaseSASSourceLevelAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class ISASSetPFLOnAction : public virtual ISASSourceAction {};

// Needs the source name only. The two PFL classes differ in the remote operation they call,
// SetPrelisten1On here and SetPrelisten1Off in the other.
class TSASSetPFLOnAction : public TBaseSASSourceAction, public virtual ISASSetPFLOnAction {
    ONDALIS_OBJECT(TSASSetPFLOnAction, TBaseSASSourceAction, ClassIDAttribute("SASSetPFLOn"),
                   ClassDescriptionAttribute("Turn on PFL"), ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSourceAction::TBaseSASSourceAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class ISASSetPFLOffAction : public virtual ISASSourceAction {};

class TSASSetPFLOffAction : public TBaseSASSourceAction, public virtual ISASSetPFLOffAction {
    ONDALIS_OBJECT(TSASSetPFLOffAction, TBaseSASSourceAction, ClassIDAttribute("SASSetPFLOff"),
                   ClassDescriptionAttribute("Turn off PFL"), ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSourceAction::TBaseSASSourceAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class ISASSetFaderStartOnAction : public virtual ISASSourceAction {};

// Passes status 1 to SetFaderStart, while the Off class passes 0 to the same operation.
class TSASSetFaderStartOnAction : public TBaseSASSourceAction, public virtual ISASSetFaderStartOnAction {
    ONDALIS_OBJECT(TSASSetFaderStartOnAction, TBaseSASSourceAction, ClassIDAttribute("SASSetFaderStartOn"),
                   ClassDescriptionAttribute("Turn on fader start button light"),
                   ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSourceAction::TBaseSASSourceAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class ISASSetFaderStartOffAction : public virtual ISASSourceAction {};

class TSASSetFaderStartOffAction : public TBaseSASSourceAction, public virtual ISASSetFaderStartOffAction {
    ONDALIS_OBJECT(TSASSetFaderStartOffAction, TBaseSASSourceAction, ClassIDAttribute("SASSetFaderStartOff"),
                   ClassDescriptionAttribute("Turn off fader start button light"),
                   ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSourceAction::TBaseSASSourceAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class ISASSetGPIAction : public virtual ISASAction {
public:
    virtual qint32 GetNumber() = 0;
    virtual void SetNumber(qint32 iValue) = 0;
};

// GPI 1 to 64: the wire has no GPI 0, and none above 64.
class TBaseSASSetGPIAction : public TBaseSASAction, public virtual ISASSetGPIAction {
    ONDALIS_OBJECT(TBaseSASSetGPIAction, TBaseSASAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseSASSetGPIAction,
                              PersistentInteger(&TBaseSASSetGPIAction::fNumber, "Number", 1))
public:
    using TBaseSASAction::TBaseSASAction;
    qint32 GetNumber() override { return GetLocked(fNumber); }
    void SetNumber(qint32 iValue) override { SetLocked(fNumber, iValue); }

protected:
    // Shared by the On and Off classes, which pass 1 and 0. It finds the remote first and then
    // checks fNumber, so 0 or 65 ends in ERangeError without a call to the remote's SetGPI.
    void SetGPI(quint8 iValue);

    // Starts at the lowest valid GPI, equal to the persistent default; a start at 0 would make a
    // fresh action fail its range check.
    qint32 fNumber = 1;
};

class ISASSetGPIOnAction : public virtual ISASSetGPIAction {};

class TSASSetGPIOnAction : public TBaseSASSetGPIAction, public virtual ISASSetGPIOnAction {
    ONDALIS_OBJECT(TSASSetGPIOnAction, TBaseSASSetGPIAction, ClassIDAttribute("SASSetGPIOn"),
                   ClassDescriptionAttribute("Turn on GPI"), ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSetGPIAction::TBaseSASSetGPIAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class ISASSetGPIOffAction : public virtual ISASSetGPIAction {};

class TSASSetGPIOffAction : public TBaseSASSetGPIAction, public virtual ISASSetGPIOffAction {
    ONDALIS_OBJECT(TSASSetGPIOffAction, TBaseSASSetGPIAction, ClassIDAttribute("SASSetGPIOff"),
                   ClassDescriptionAttribute("Turn off GPI"), ClassCategoryAttribute("SAS"))
public:
    using TBaseSASSetGPIAction::TBaseSASSetGPIAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};
