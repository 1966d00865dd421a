#pragma once

#include "Classes/Logging/LogCategory.h"
#include "Classes/Routines/DateTime.h"

#include <QString>

// Writes one line (iLine, its control characters but tabs escaped, followed by CR LF) to a text log file in
// the ANSI code page and closes the file again: appended when the file exists and iOverwrite is off,
// otherwise the file is created or emptied first. EOSError when the file cannot be written.
void WriteLogFileLine(const QString& iFilename, const QString& iLine, bool iOverwrite);

// The line of a system log file: the time as "yyyy-mm-dd hh:nn:ss" with these separators
// whatever the locale, the category's caption and the message (its tabs escaped too),
// separated by tabs.
QString SystemLogFileLine(TDateTime iTime, TLogCategory iCategory, const QString& iMessage);
