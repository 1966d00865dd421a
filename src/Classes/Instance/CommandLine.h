#pragma once

#include <QString>

// Arguments are split by the Windows rules (quotes group blanks, backslashes escape a
// quote) so that command lines written for the program on either platform read alike.

// Scans the argument that starts at or after ioCursor in iText and moves the cursor
// behind it. When oBuffer is given, the argument's characters are stored there.
// oLength receives the argument's length. Returns false when only blanks remain; the
// cursor then stands at the end of the text. A NUL character ends the text.
bool NextCmdLineArg(const QString& iText, qsizetype& ioCursor, QString* oBuffer, qsizetype& oLength);

// The process's command line as one text: the program's arguments, each quoted so that
// NextCmdLineArg gives them back unchanged.
QString ProcessCmdLine();

// The number of arguments after the program path.
int CmdLineParamCount();
int CmdLineParamCount(const QString& iCmdLine);

// Argument iIndex (1 = the first after the program path); 0 or less gives the running
// program's full path as the system reports it; an index past the last argument gives
// an empty text.
QString CmdLineParamStr(int iIndex);
QString CmdLineParamStr(const QString& iCmdLine, int iIndex);

// iArgument written so that NextCmdLineArg reads it back as one argument.
QString QuoteCmdLineArg(const QString& iArgument);
