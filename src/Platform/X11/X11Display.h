#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

// A connection of its own to an X display, and the root window of the display's screen.
struct TX11Display {
    xcb_connection_t* fConnection = nullptr;
    xcb_window_t fRoot = 0;
};

// iDisplay empty: $DISPLAY. The connection is null when the display could not be opened.
inline TX11Display OpenX11Display(const QString& iDisplay) {
    const QByteArray display = iDisplay.toLocal8Bit();
    int screenNumber = 0;
    TX11Display result;
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return result;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    result.fConnection = connection;
    result.fRoot = screens.data->root;
    return result;
}
