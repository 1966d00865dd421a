// The event list loader over .kxe files and desktop files that hold event lists: a file
// must load or be refused with an error, every event's schedule texts must give a next
// execution (or none), and a loaded list must save and load back as itself.

#include "FuzzInstance.h"
#include "FuzzSupport.h"

#include "Playlist/Actions/EventList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const auto list = FuzzLoadList<TEventList>(QStringLiteral("events.kxe"), FuzzBytes(iData, iSize));
    if (!list)
        return 0;
    list->GetNextExecution();
    for (int i = 0; i < list->GetCount(); ++i)
        list->GetItem(i)->GetNextExecution();
    FuzzCheckRoundTrip(*list);
    return 0;
}
