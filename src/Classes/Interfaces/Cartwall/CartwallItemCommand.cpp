/*
 * Turns a cartwall command into its word by table lookup: cicStartFadeOut, ordinal 9, gives
 * "START/FADEOUT".
 */
#include "Classes/Interfaces/Cartwall/CartwallItemCommand.h"

#include "Classes/Object/Exceptions.h"

#include <iterator>

namespace {

// By ordinal.
constexpr const char* cWords[] = {
    "CLICK",      "START",         "PAUSE",      "STOP",
    "FADEOUT",    "START/PAUSE",   "PAUSE/STOP", "START/PAUSE/STOP",
    "START/STOP", "START/FADEOUT", "RESET",      "CLOSE",
};
// A command added to the enum without a word here stops the build; words in the wrong order do
// not.
static_assert(std::size(cWords) == std::size_t(EnumCount<TCartwallItemCommand>()));

} // namespace

QString CartwallItemCommandToText(TCartwallItemCommand iCommand) {
    const auto index = std::size_t(iCommand);
    if (index >= std::size(cWords))
        throw ERangeError();
    return QString::fromLatin1(cWords[index]);
}
