/*
 * Decides from environment variables alone, before any window is made, whether a display can be
 * expected, and returns an explanation if not.
 */
#include "GUI/MainWindow/DisplayCheck.h"

#include "Classes/Routines/Translation.h"

QString MissingDisplayText(const QProcessEnvironment& iEnvironment) {
    const bool x11 = !iEnvironment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !iEnvironment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // The first of a list of platforms is the one Qt tries first.
    const QString platform =
        iEnvironment.value(QStringLiteral("QT_QPA_PLATFORM")).section(QLatin1Char(';'), 0, 0);
    // A platform that matches no branch counts as found. With "wayland;xcb" the platform is
    // "wayland", so a set DISPLAY alone does not help.
    bool found = true;
    if (platform.isEmpty())
        found = x11 || wayland;
    else if (platform.startsWith(QLatin1String("xcb")))
        found = x11;
    else if (platform.startsWith(QLatin1String("wayland")))
        found = wayland;
    if (found)
        return QString();
    return Translate(
        "No graphical display was found (DISPLAY and WAYLAND_DISPLAY are not set), so the windows "
        "cannot open. Start the program in a desktop session, or with QT_QPA_PLATFORM=offscreen to "
        "run it without a screen.");
}
