/*
 * Runs the console actions: each DoExecute takes the fields its base classes store, narrows them
 * where the remote's interface needs it, and makes one call on the remote found by GetRemote. The
 * range checks sit here and not in the setters, so a value out of range can be stored and raises
 * ERangeError only when the action runs.
 */
#include "modules/SAS/SASActions.h"

#include "Classes/Object/Exceptions.h"
#include "modules/SAS/SASRemote.h"

namespace {

constexpr qint32 cFadeStep = 40;

} // namespace

qint8 TBaseSASSourceLevelAction::CheckedLevel() const {
    if (fLevel < -128 || fLevel > 127)
        throw ERangeError(QStringLiteral("SAS: Level %1 dB is outside -128 to 127").arg(fLevel));
    return qint8(fLevel);
}

void TSASSetFaderLevelAction::DoExecute(qint32, qint32) {
    // Division drops the remainder: 100 ms gives 2 steps and 39 ms gives 0. The sign is tested on
    // fFadeTime itself, because -39 ms also divides to 0 and would pass a test of the steps.
    const qint32 steps = fFadeTime / cFadeStep;
    if (fFadeTime < 0 || steps > 65535)
        throw ERangeError(
            QStringLiteral("SAS: Fade time %1 ms is outside 0 to %2").arg(fFadeTime).arg(65535 * cFadeStep));
    const ISASRemotePtr remote = GetRemote<ISASRemote>();
    remote->SetFaderLevel(fSourceName, CheckedLevel(), quint16(steps));
}

void TSASSetFaderInputGainAction::DoExecute(qint32, qint32) {
    const ISASRemotePtr remote = GetRemote<ISASRemote>();
    remote->SetFaderInputGain(fSourceName, CheckedLevel());
}

void TSASSetPFLOnAction::DoExecute(qint32, qint32) {
    GetRemote<ISASRemote>()->SetPrelisten1On(fSourceName);
}

void TSASSetPFLOffAction::DoExecute(qint32, qint32) {
    GetRemote<ISASRemote>()->SetPrelisten1Off(fSourceName);
}

void TSASSetFaderStartOnAction::DoExecute(qint32, qint32) {
    GetRemote<ISASRemote>()->SetFaderStart(fSourceName, 1);
}

void TSASSetFaderStartOffAction::DoExecute(qint32, qint32) {
    GetRemote<ISASRemote>()->SetFaderStart(fSourceName, 0);
}

void TBaseSASSetGPIAction::SetGPI(quint8 iValue) {
    const ISASRemotePtr remote = GetRemote<ISASRemote>();
    if (fNumber < 1 || fNumber > SAS_MAX_GPI)
        throw ERangeError(QStringLiteral("SAS: No GPI %1 (1 to %2)").arg(fNumber).arg(SAS_MAX_GPI));
    remote->SetGPI(fNumber, iValue);
}

void TSASSetGPIOnAction::DoExecute(qint32, qint32) {
    SetGPI(1);
}

void TSASSetGPIOffAction::DoExecute(qint32, qint32) {
    SetGPI(0);
}
