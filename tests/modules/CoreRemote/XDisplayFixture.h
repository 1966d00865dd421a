#pragma once

#include "Classes/XvfbServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

inline constexpr std::uint32_t cKeysymF6 = 0xFFC3;

// An X server of the test's own, and another program on it: a window of its own that has the
// keyboard, and key presses as a user's (xdotool sends them through the XTEST extension).
class TXDisplay {
public:
    TXDisplay() {
        if (fServer.fDisplay.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            return;
        fDisplay = fServer.fDisplay;
        fConnection = xcb_connect(fDisplay.constData(), nullptr);
        if (xcb_connection_has_error(fConnection))
            return;
        fRoot = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data;
        const xcb_window_t window = xcb_generate_id(fConnection);
        xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, window, fRoot, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(fConnection, window);
        xcb_set_input_focus(fConnection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(fConnection);
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(fConnection);
        if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, cKeysymF6)) {
            fF6 = codes[0];
            std::free(codes);
        }
        xcb_key_symbols_free(symbols);
        fReady = fF6 != 0;
    }
    ~TXDisplay() {
        if (fConnection)
            xcb_disconnect(fConnection);
    }
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;

    bool fReady = false;
    QByteArray fDisplay;

    bool SendKey(const QString& iKeys) {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromLatin1(fDisplay));
        xdotool.setProcessEnvironment(environment);
        xdotool.start("xdotool", {"key", iKeys});
        return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
    }
    // Whether F6 without modifiers is free for this other program to claim; it lets go of it
    // again at once.
    bool F6IsFree() {
        xcb_generic_error_t* error =
            xcb_request_check(fConnection, xcb_grab_key_checked(fConnection, 1, fRoot, 0, fF6,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            std::free(error);
            return false;
        }
        xcb_ungrab_key(fConnection, fF6, fRoot, 0);
        xcb_flush(fConnection);
        return true;
    }

private:
    // Runs before the constructor body and ends after the destructor body has disconnected.
    TXvfbServer fServer;
    xcb_connection_t* fConnection = nullptr;
    xcb_window_t fRoot = 0;
    xcb_keycode_t fF6 = 0;
};
