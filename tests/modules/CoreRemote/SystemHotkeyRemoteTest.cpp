#include "modules/CoreRemote/SystemHotkeyRemote.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "modules/CoreRemote/ShortcutCode.h"

#include "Classes/RemoteFixtures.h"
#include "GUI/GUITestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int cF5 = 0x74;
constexpr int cF6 = 0x75;
constexpr std::uint32_t cKeysymF6 = 0xFFC3;

// An X server of the test's own, and another program on it: a window of its own that has the
// keyboard, and key presses as a user's (xdotool sends them through the XTEST extension).
class TXDisplay {
public:
    TXDisplay() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            return;
        // The server picks a free display and names it on its standard output.
        fServer.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        if (!fServer.waitForStarted(10000))
            return;
        QByteArray number;
        while (!number.contains('\n') && fServer.waitForReadyRead(10000))
            number += fServer.readAllStandardOutput();
        if (!number.contains('\n'))
            return;
        fDisplay = ":" + number.trimmed();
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
        fServer.terminate();
        fServer.waitForFinished(10000);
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
    QProcess fServer;
    xcb_connection_t* fConnection = nullptr;
    xcb_window_t fRoot = 0;
    xcb_keycode_t fF6 = 0;
};

// The program's start-up with its module list and a configured system-wide remote, on an X
// display where another program has the keyboard: the remote's key runs its command, and its
// "PFL " key is claimed from the display only while pre-listen is on.
TEST(SystemHotkeyRemote, KeysOfAnotherProgramsWindowRunTheCommandsAndPFLKeysAreClaimedOnlyDuringPreListen) {
    TXDisplay display;
    if (!display.fReady)
        GTEST_SKIP() << "no Xvfb and xdotool to run an X display with";
    qputenv("DISPLAY", display.fDisplay);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    {
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Remote0]\r\nType=SystemHotkeys\r\nKey0=%1\r\nAction0=ON AIR\r\n"
                                  "Key1=%2\r\nAction1=PFL PLAYER 1-1 START\r\n")
                       .arg(cF5 | cShortcutCtrl)
                       .arg(cF6)
                       .toUtf8());
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 1);
        const auto remote = std::dynamic_pointer_cast<TSystemHotkeyRemote>(remotes->GetItem(0));
        ASSERT_NE(remote, nullptr);
        TCommandRecorder commands(instance);
        remotes->SetActive(true);
        ASSERT_TRUE(remote->GetActive());
        EXPECT_TRUE(display.F6IsFree());

        ASSERT_TRUE(display.SendKey("ctrl+F5"));
        EXPECT_TRUE(ProcessEventsUntil([&] { return commands.Count() >= 1; }));
        // F6 goes to the other program's window while pre-listen is off.
        ASSERT_TRUE(display.SendKey("F6"));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});

        instance->IncPFLCount();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !display.F6IsFree(); }));
        ASSERT_TRUE(display.SendKey("F6"));
        EXPECT_TRUE(ProcessEventsUntil([&] { return commands.Count() >= 2; }));
        EXPECT_EQ(commands.Settled(), (QStringList{"ON AIR", "PFL PLAYER 1-1 START"}));

        instance->DecPFLCount();
        EXPECT_TRUE(ProcessEventsUntil([&] { return display.F6IsFree(); }));
        remotes->SetActive(false);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    qunsetenv("DISPLAY");
}

// Without an X display the remote cannot work: it stays off, and the system log says why.
TEST(SystemHotkeyRemote, WithoutADisplayTheRemoteStaysOff) {
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":8391");
    TRemoteFixture f;
    const auto remote = f.AddRemote<TSystemHotkeyRemote>({"Key0=65", "Action0=ON AIR"});
    EXPECT_FALSE(remote->GetActive());
    EXPECT_TRUE(f.LogTexts().join('\n').contains("X display")) << f.LogTexts().join('\n').toStdString();
    qputenv("DISPLAY", saved);
}

} // namespace
