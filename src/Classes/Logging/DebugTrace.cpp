/*
 * Sends diagnostic lines to a Qt logging category; the printf-style variant checks the category
 * first, so a disabled trace costs no formatting.
 */
#include "Classes/Logging/DebugTrace.h"

#include <cstdarg>

Q_LOGGING_CATEGORY(lcOndalisTrace, "ondalis.trace", QtInfoMsg)

void Trace(const QString& iText) {
    qCDebug(lcOndalisTrace).noquote() << iText;
}

void TraceFmt(const char* iFormat, ...) {
    if (!lcOndalisTrace().isDebugEnabled())
        return;
    va_list arguments;
    va_start(arguments, iFormat);
    const QString text = QString::vasprintf(iFormat, arguments);
    va_end(arguments);
    Trace(text);
}
