/*
 * Carries out the console actions: each DoExecute fetches the remote and passes it the action's
 * stored values, with numbers going through Word first.
 */
#include "modules/DHD/DHDActions.h"

#include "Classes/Object/Exceptions.h"
#include "modules/DHD/RM4200DRemote.h"

// The range is checked before the cast because the cast would wrap: 65536 would become 0 and
// switch a different channel. iWhat only names the value in the error text.
quint16 TBaseRM4200DAction::Word(qint32 iValue, const char* iWhat) {
    if (iValue < 0 || iValue > 65535)
        throw ERangeError(
            QStringLiteral("RM4200D: %1 %2 is outside 0 to 65535").arg(QLatin1String(iWhat)).arg(iValue));
    return quint16(iValue);
}

void TRM4200DSetPFLAction::DoExecute(qint32, qint32) {
    const IRM4200DRemotePtr remote = GetRemote<IRM4200DRemote>();
    remote->SetPFL(Word(fChannel, "Channel"), fValue, fAutoMute);
}

void TRM4200DSetAllPFLOffAction::DoExecute(qint32, qint32) {
    GetRemote<IRM4200DRemote>()->SetAllPFLOff();
}

void TRM4200DSetFaderOnAction::DoExecute(qint32, qint32) {
    const IRM4200DRemotePtr remote = GetRemote<IRM4200DRemote>();
    remote->SetFaderOn(Word(fChannel, "Channel"), fValue);
}

void TRM4200DSetLogicAction::DoExecute(qint32, qint32) {
    const IRM4200DRemotePtr remote = GetRemote<IRM4200DRemote>();
    remote->SetLogic(Word(fAddress, "Address"), fValue);
}
