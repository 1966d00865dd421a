#pragma once

#include <QProcessEnvironment>
#include <QString>

// Why the windows cannot open in this environment, or empty when a display is there: the
// platform Qt would choose (QT_QPA_PLATFORM, else X11 or Wayland) needs its display
// variable. Platforms without a screen (offscreen, minimal, vnc...) need none.
QString MissingDisplayText(const QProcessEnvironment& iEnvironment);
