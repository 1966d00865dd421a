/*
 * Logs the starts and stops of on-air playback and, for items that ask for it, corrects the
 * station time at the start.
 */
#include "Playout/SourceControls/OnAirSourceControl.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"

#include <cmath>

void TOnAirSourceControl::AfterConstruction() {
    TBaseSourceControl::AfterConstruction();
    // Replaces the whole option set, so neither looping nor automatic rewind is on at first.
    SetOptions({TSourceControlOption::scoAutoCueOut, TSourceControlOption::scoWorkActionLists});
}

void TOnAirSourceControl::DoStarted() {
    fInstance->GetLogger()->SystemLog(TLogCategory::lcPlaylist,
                                      QStringLiteral("Start: %1").arg(fItem->GetSummary()));
    const TTiming timing = fItem->GetTiming();
    if (fItem->GetOptions().Contains(TPlaylistItemOption::pioAdjustTime) &&
        (timing == TTiming::timHard || timing == TTiming::timSoft)) {
        // Both as times of day: the correction moves the clock, not the date.
        const TDateTime clock = fInstance->FakeNow() - fInstance->GetTimeCorrection() / 86400.0;
        const double fixed = fItem->GetFixTime();
        const double seconds = ((fixed - std::floor(fixed)) - (clock - std::floor(clock))) * 86400.0;
        fInstance->SetTimeCorrection(seconds);
    }
}

void TOnAirSourceControl::DoStopped() {
    // Whole seconds since the last Play, cut and not rounded: 7.9 is logged as 7.
    const auto seconds = static_cast<long long>(std::trunc(GetPlaybackDuration()));
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcPlaylist,
        QStringLiteral("Stop: %1 (%2 seconds)").arg(fItem->GetSummary()).arg(seconds));
}
