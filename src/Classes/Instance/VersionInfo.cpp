/*
 * Copies the version macros set at build time into numbers and formats them as text; a build
 * lacking the major or minor macro reports failure.
 */
#include "Classes/Instance/VersionInfo.h"

bool GetExeVersion(int& oMajor, int& oMinor, int& oRelease, int& oBuild) {
#if defined(ONDALIS_VERSION_MAJOR) && defined(ONDALIS_VERSION_MINOR)
    oMajor = ONDALIS_VERSION_MAJOR;
    oMinor = ONDALIS_VERSION_MINOR;
    // With the macro defined but empty, "+ 0" still compiles and yields 0.
    oRelease = ONDALIS_VERSION_RELEASE + 0;
    oBuild = ONDALIS_VERSION_BUILD + 0;
    return true;
#else
    oMajor = oMinor = oRelease = oBuild = 0;
    return false;
#endif
}

QString GetVersionString(bool iWithRelease, bool iWithBuild) {
    int major = 0, minor = 0, release = 0, build = 0;
    if (!GetExeVersion(major, minor, release, build))
        return QStringLiteral("???");
    QString result = QStringLiteral("%1.%2").arg(major).arg(minor);
    if (iWithRelease) {
        // Numbers 2, 1, 3, 40 give "2.1.3 Build 40".
        result += QStringLiteral(".%1").arg(release);
        if (iWithBuild)
            result += QStringLiteral(" Build %1").arg(build);
    }
    return result;
}
