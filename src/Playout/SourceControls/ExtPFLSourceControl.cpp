/*
 * Adds a second count on top of the pre-listen's: the inherited step runs first, so a start or
 * stop counts in both and sends both messages.
 */
#include "Playout/SourceControls/ExtPFLSourceControl.h"

#include "Classes/Instance/InstanceData.h"

void TExtPFLSourceControl::DoStarted() {
    TPFLSourceControl::DoStarted();
    const int count = fInstance->IncExtPFLCount();
    SendMessageWithData(cExtPFLSourceControlStart, {QVariant::fromValue(fItem), count});
}

void TExtPFLSourceControl::DoStopped() {
    TPFLSourceControl::DoStopped();
    const int count = fInstance->DecExtPFLCount();
    SendMessageWithData(cExtPFLSourceControlStop, {QVariant::fromValue(fItem), count});
}
