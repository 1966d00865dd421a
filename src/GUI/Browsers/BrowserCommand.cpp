/*
 * Maps a TBrowserCommand to its word by position: bcInsert, the fourteenth value, gives "INSERT".
 */
#include "GUI/Browsers/BrowserCommand.h"

QString ListControlCommandName(TBrowserCommand iCommand) {
    static const char* const cWords[] = {
        "FOCUS",        "PREVIOUS", "NEXT",          "CURSOR UP",     "CURSOR DOWN", "CURSOR LEFT",
        "CURSOR RIGHT", "SELECT",   "DESELECT",      "TOGGLE SELECT", "SHOW",        "HIDE",
        "SHOW/HIDE",    "INSERT",   "INSERT CURSOR", "INSERT NEXT",   "INSERT TOP",  "INSERT BOTTOM"};
    // Checks the length only; the words must also follow the enum's order.
    static_assert(std::size(cWords) == std::size_t(EnumCount<TBrowserCommand>()));
    return QString::fromLatin1(cWords[int(iCommand)]);
}
