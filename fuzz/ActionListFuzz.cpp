// The action list loader over .kxa files (the standard action lists, the actions of items
// and events): a file must load or be refused with an error, a loaded list must save and
// load back as itself, and running it must take whatever its actions hold.

#include "FuzzInstance.h"
#include "FuzzSupport.h"

#include "Playlist/Actions/ActionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const auto list = FuzzLoadList<TActionList>(QStringLiteral("actions.kxa"), FuzzBytes(iData, iSize));
    if (!list)
        return 0;
    FuzzCheckRoundTrip(*list);
    try {
        list->Execute(0, 0);
    } catch (const Exception& error) {
        FuzzRejected(error);
    }
    return 0;
}
