/*
 * Carries out the encoder actions by passing each one to the encoder of the instance's streaming
 * module. GetEncoder is the shared way in and raises an exception without the module, so nothing
 * is executed then. The switch action also turns old class names into an input and a state through
 * a table.
 */
#include "modules/BassStreaming/EncoderActions.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Object/Exceptions.h"

namespace {

struct TLegacySwitch {
    const char* ClassID;
    TEncoderInput Input;
    bool NewState;
};

// The switch actions of older versions, one class per input and state.
constexpr TLegacySwitch cLegacySwitches[] = {
    {"EncoderLineInputEnable", TEncoderInput::eiLine, true},
    {"EncoderLineInputDisable", TEncoderInput::eiLine, false},
    {"EncoderMicInputEnable", TEncoderInput::eiMic, true},
    {"EncoderMicInputDisable", TEncoderInput::eiMic, false},
    {"EncoderLiveFeedEnable", TEncoderInput::eiMic, true},
    {"EncoderLiveFeedDisable", TEncoderInput::eiMic, false},
};

} // namespace

// The lookup itself is told not to insist on the module, so the message raised is the one below.
IBassStreamingEncoderPtr TBaseEncoderAction::GetEncoder() {
    const auto module = FindModule<IBassStreamingModule>(fInstance, false);
    if (!module)
        throw EMessage(QStringLiteral("BassStreaming module not found."));
    return module->GetEncoder();
}

void TEncoderConnectAction::DoExecute(qint32, qint32) {
    GetEncoder()->Connect(true);
}

void TEncoderDisconnectAction::DoExecute(qint32, qint32) {
    GetEncoder()->Disconnect();
}

// "EncoderLineInputDisable", for example, sets eiLine and false. A name not in the table leaves
// both fields untouched.
void TEncoderSwitchInputAction::HandleTranslatedClassName(const QString& iClassName) {
    for (const TLegacySwitch& legacy : cLegacySwitches)
        if (iClassName == QLatin1String(legacy.ClassID)) {
            fInput = legacy.Input;
            fNewState = legacy.NewState;
            return;
        }
}

void TEncoderSwitchInputAction::DoExecute(qint32, qint32) {
    GetEncoder()->SetInputEnabled(fInput, fNewState);
}

void TEncoderLocalOutputEnableAction::DoExecute(qint32, qint32) {
    GetEncoder()->SetLocalOutputEnabled(true);
}

void TEncoderLocalOutputDisableAction::DoExecute(qint32, qint32) {
    GetEncoder()->SetLocalOutputEnabled(false);
}
