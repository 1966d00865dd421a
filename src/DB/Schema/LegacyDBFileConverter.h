#pragma once

#include <QString>

#include <functional>

// Turns a database file of the older format (".db", its text in the system's 8-bit code page)
// into a file of the current one: the SQLite shell ("sqlite3", run with an argument list, never
// through a shell) dumps it to SQL text in a private temporary folder, the text is re-encoded
// as UTF-8 without the old item view and with the slots rewritten in the current form, and
// the shell loads it into the output. iLog hears each step's line ("Conversion process
// started", ..., "Finished"). The output is written under a temporary name and takes
// iOutput's name only once complete; an existing output is replaced only when iReplace is
// true, and the input is never replaced. Any failure raises with its message.
void ConvertLegacyDBFile(const QString& iInput, const QString& iOutput, bool iReplace,
                         const std::function<void(const QString&)>& iLog);

// Re-encodes one dump (the step between the two runs of the shell): each line from the
// code page to UTF-8, the lines of the old item view dropped, the two slot updates
// appended. iLog hears "%d lines..." after every 500 lines.
void ConvertLegacyDump(const QString& iDump, const QString& iUnicodeDump,
                       const std::function<void(const QString&)>& iLog);

// "The output of the proposed conversion": the input with the extension ".kxdb".
QString LegacyDBOutputFilename(const QString& iInput);
