#pragma once

#include <QString>

// The program's version, built into the program file.

// The four numbers and the beta name (empty: a release) that the instance reports.
struct TProductVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    QString BetaName;
};

// The four numbers of the version; false when the program was built without one.
bool GetExeVersion(int& oMajor, int& oMinor, int& oRelease, int& oBuild);
// "major.minor", then ".release" when iWithRelease, then " Build build" when both
// switches are set; "???" when the program has no version.
QString GetVersionString(bool iWithRelease, bool iWithBuild);
