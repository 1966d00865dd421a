#pragma once

#include <QString>

// The show modes a caller asks for.
inline constexpr int cShowHidden = 0;
inline constexpr int cShowNormal = 1;

// "Opens" iFile the way a desktop does: a program (an executable file, or a bare name
// found on the search path) runs with iParameters split into its arguments by the
// command-line rules; any other file, or a URL, goes to the desktop's opener (xdg-open) as
// its one argument, and iParameters are not used. Nothing passes through a shell, so no
// character of a name or parameter is ever read as shell syntax. Returns once the process
// has been started; failures are ignored. A started process has no window mode to take,
// so iShow does not change how it starts.
void ShellExecuteOpen(const QString& iFile, const QString& iParameters, int iShow);
inline void ShellOpen(const QString& iFile, const QString& iParameters) {
    ShellExecuteOpen(iFile, iParameters, cShowNormal);
}
inline void ShellOpenHidden(const QString& iFile, const QString& iParameters) {
    ShellExecuteOpen(iFile, iParameters, cShowHidden);
}
