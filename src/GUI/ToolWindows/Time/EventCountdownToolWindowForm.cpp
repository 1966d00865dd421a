/*
 * Looks through the event lists of all playback controls on every tick for the earliest next
 * execution and formats the whole seconds up to it. The search and the window's visibility both
 * belong to GetTimeText, so the inherited GetTimeValue is not used.
 */
#include "GUI/ToolWindows/Time/EventCountdownToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/ToolWindows/Base/ToolWindowTextFormat.h"
#include "Playlist/Actions/EventList.h"

#include <cmath>
#include <optional>

TEventCountdownToolWindowForm::TEventCountdownToolWindowForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance)
    : TBaseTimeToolWindowForm(iOwner, iInstance) {
    fTimeFormat = QStringLiteral("nn:ss");
    fTextFormat = QStringLiteral("- %s");
}

QString TEventCountdownToolWindowForm::GetTimeText() {
    std::optional<TDateTime> next;
    if (const IEnginePtr engine = fInstance->GetEngine()) {
        const int count = engine->GetPlaybackControlCount();
        for (int i = 0; i < count; ++i) {
            const IPlaybackControlPtr control = engine->GetPlaybackControl(i);
            const IEventListPtr events = control ? control->GetEventList() : nullptr;
            if (!events)
                continue;
            const TDateTime time = events->GetNextExecution();
            // -1 is "none".
            if (time > -1 && (!next || time < *next))
                next = time;
        }
    }
    if (!next) {
        // The ticks go on while the window is hidden, so an event scheduled later brings it back.
        setVisible(GetActive() && !GetAutoHide());
        return QStringLiteral("----");
    }
    setVisible(GetActive());
    // Rounded up: 61.2 seconds left count as 62, which the default formats show as "- 01:02".
    const double seconds = std::ceil(DaysToSeconds(*next - fInstance->FakeNow()));
    return ApplyTextFormat(fTextFormat, FormatDateTime(fTimeFormat, SecondsToDays(seconds)));
}
