/*
 * Looks the mixers up anew at each execution, so a system set in the module since then is the one
 * used.
 */
#include "modules/WindowsMixer/MixerActions.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "modules/WindowsMixer/WindowsMixerModule.h"

void TBaseMixerAction::SetMute(bool iMuted) {
    const auto module = FindModule<IWindowsMixerModule>(fInstance);
    const IMixerSystemPtr mixers = module ? module->GetMixers() : CreateALSAMixerSystem();
    mixers->Open(fDevice)->SetMute(fDestination, fSource, iMuted);
}
