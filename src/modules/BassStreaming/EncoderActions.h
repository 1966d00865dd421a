/*
 * Declares the actions that connect or disconnect the streaming encoder, switch its inputs and
 * turn its local output on or off. The shared base supplies GetEncoder, and each concrete action
 * overrides DoExecute with a single call on the encoder it returns. Only the input switch has
 * settings of its own, stored as XML attributes; the others are fully described by their class ID.
 */
#pragma once

#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Playlist/Actions/BaseAction.h"

// The encoder's actions of the category "Encoder". Each finds the encoder of the instance's
// streaming module when it runs ("BassStreaming module not found." without one).
class TBaseEncoderAction : public TBaseAction {
    ONDALIS_OBJECT(TBaseEncoderAction, TBaseAction, ClassCategoryAttribute("Encoder"))
public:
    using TBaseAction::TBaseAction;

protected:
    // Looks the module up anew at each call and keeps no pointer, so an action can be created,
    // loaded and edited while the module is absent. Only running it needs the module.
    IBassStreamingEncoderPtr GetEncoder();
};

class TEncoderConnectAction : public TBaseEncoderAction {
    ONDALIS_OBJECT(TEncoderConnectAction, TBaseEncoderAction, ClassIDAttribute("EncoderConnect"),
                   ClassDescriptionAttribute("Connect encoder"), ClassCategoryAttribute("Encoder"))
public:
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    // The implementation uses neither the playlist nor the time offset, as the encoder belongs to
    // the instance; this holds for the other actions here too.
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class TEncoderDisconnectAction : public TBaseEncoderAction {
    ONDALIS_OBJECT(TEncoderDisconnectAction, TBaseEncoderAction, ClassIDAttribute("EncoderDisconnect"),
                   ClassDescriptionAttribute("Disconnect encoder"), ClassCategoryAttribute("Encoder"))
public:
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

// Adds no methods; it lets code recognise the switch action through its interface.
class IEncoderSwitchInputAction : public virtual IAction {};

// Switches one input of the encoder on or off. Lists of older versions name each switch by
// a class of its own; those load as this action with the input and state they stood for.
class TEncoderSwitchInputAction : public TBaseEncoderAction, public virtual IEncoderSwitchInputAction {
    // The class ID and the names "Input" and "NewState" are what saved lists contain, so renaming
    // one breaks the loading of lists already stored.
    ONDALIS_OBJECT(TEncoderSwitchInputAction, TBaseEncoderAction, ClassIDAttribute("EncoderSwitchInput"),
                   ClassDescriptionAttribute("Switch input on or off"), ClassCategoryAttribute("Encoder"))
    ONDALIS_PERSISTENT_FIELDS(
        TEncoderSwitchInputAction,
        PersistentEnum(&TEncoderSwitchInputAction::fInput, "Input", "Mic").AsXMLAttribute(),
        PersistentOnOff(&TEncoderSwitchInputAction::fNewState, "NewState", true).AsXMLAttribute())
public:
    using TBaseEncoderAction::TBaseEncoderAction;

    // These accessors go through GetLocked and SetLocked, so that one thread can edit the action
    // while another reads it.
    TEncoderInput GetInput() { return GetLocked(fInput); }
    void SetInput(TEncoderInput iValue) { SetLocked(fInput, iValue); }
    bool GetNewState() { return GetLocked(fNewState); }
    void SetNewState(bool iValue) { SetLocked(fNewState, iValue); }

    // Receives the old class name and fills both fields from it.
    void HandleTranslatedClassName(const QString& iClassName) override;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    // These initial values equal the defaults of the persistent fields, "Mic" and true. Change
    // them together, so that a new action and one loaded without the attributes agree.
    TEncoderInput fInput = TEncoderInput::eiMic;
    bool fNewState = true;
};

class TEncoderLocalOutputEnableAction : public TBaseEncoderAction {
    ONDALIS_OBJECT(TEncoderLocalOutputEnableAction, TBaseEncoderAction,
                   ClassIDAttribute("EncodeLocalOutputEnable"),
                   ClassDescriptionAttribute("Enable local output"), ClassCategoryAttribute("Encoder"))
public:
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};

class TEncoderLocalOutputDisableAction : public TBaseEncoderAction {
    ONDALIS_OBJECT(TEncoderLocalOutputDisableAction, TBaseEncoderAction,
                   ClassIDAttribute("EncoderLocalOutputDisable"),
                   ClassDescriptionAttribute("Disable local output"), ClassCategoryAttribute("Encoder"))
public:
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};
