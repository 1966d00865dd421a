/*
 * Turns a player command into its command-text word, using the enum's ordinal as table index.
 */
#include "Classes/Interfaces/Playout/PlayerCommand.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <iterator>

namespace {

// By ordinal; pcNone has no word of its own.
constexpr const char* cWords[] = {
    nullptr,      "START",         "PAUSE",      "STOP",
    "FADEOUT",    "START/PAUSE",   "PAUSE/STOP", "START/PAUSE/STOP",
    "START/STOP", "START/FADEOUT", "PFL ON",     "PFL OFF",
    "PFL ON/OFF", "RESET",         "CLOSE",
};
// Catches a missing word at build time, but not two swapped ones.
static_assert(std::size(cWords) == std::size_t(EnumCount<TPlayerCommand>()));

} // namespace

QString PlayerCommandToText(TPlayerCommand iCommand) {
    const auto index = std::size_t(iCommand);
    // The index is unsigned, so a negative ordinal fails here too.
    if (index >= std::size(cWords))
        throw ERangeError();
    // Slot 0 is a null pointer, so pcNone must return before the lookup.
    if (iCommand == TPlayerCommand::pcNone)
        return Translate("(none)");
    return QString::fromLatin1(cWords[index]);
}
