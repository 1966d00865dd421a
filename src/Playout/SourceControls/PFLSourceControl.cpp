/*
 * Counts a pre-listen in the instance as it starts and stops, and announces the item with the
 * count. Since scoAutoRewind sends the end through Stop, DoStopped lowers the count there too.
 */
#include "Playout/SourceControls/PFLSourceControl.h"

#include "Classes/Instance/InstanceData.h"

void TPFLSourceControl::AfterConstruction() {
    TBaseSourceControl::AfterConstruction();
    SetOptions({TSourceControlOption::scoAutoCueOut, TSourceControlOption::scoAutoRewind});
}

void TPFLSourceControl::DoStarted() {
    const int count = fInstance->IncPFLCount();
    SendMessageWithData(cPFLSourceControlStart, {QVariant::fromValue(fItem), count});
}

void TPFLSourceControl::DoStopped() {
    const int count = fInstance->DecPFLCount();
    SendMessageWithData(cPFLSourceControlStop, {QVariant::fromValue(fItem), count});
}
