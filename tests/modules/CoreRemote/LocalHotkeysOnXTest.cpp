#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "modules/CoreRemote/HotkeyRemote.h"

#include "Classes/RemoteFixtures.h"
#include "GUI/GUITestSupport.h"
#include "modules/CoreRemote/XDisplayFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Runs in a copy of this test program on the X display (see below): the program's start-up
// with two configured local hotkey remotes, a window of the program with the keyboard, and
// key presses from xdotool as the X server delivers them.
TEST(LocalHotkeysOnX, DISABLED_TwoRemotesInTheProgramsWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    {
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\nType=Hotkeys\r\nKey0=118\r\nAction0=ON AIR\r\nKey1=65\r\nAction1=PLAYER 1-1 "
                   "START\r\n"
                   "[Remote1]\r\nType=Hotkeys\r\nKey0=119\r\nAction0=OFF AIR\r\nKey1=65\r\nAction1=CARTWALL "
                   "1 START\r\n");
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 2);
        TCommandRecorder commands(instance);
        remotes->SetActive(true);
        QWidget window;
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(ProcessEventsUntil([&] { return window.isActiveWindow(); }));

        QProcess xdotool;
        xdotool.start("xdotool", {"key", "F7", "F8", "a"});
        ASSERT_TRUE(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0);
        EXPECT_TRUE(ProcessEventsUntil([&] { return commands.Count() >= 4; }));
        EXPECT_EQ(commands.Settled(),
                  (QStringList{"ON AIR", "OFF AIR", "PLAYER 1-1 START", "CARTWALL 1 START"}));
        remotes->SetActive(false);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

// The tests run on the offscreen platform, which has no keyboard: a copy of the program runs
// the test above on an X server of its own.
TEST(LocalHotkeysOnX, TwoLocalRemotesBothReceiveKeysFromTheXServer) {
    TXDisplay display;
    if (!display.fReady)
        GTEST_SKIP() << "no Xvfb and xdotool to run an X display with";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromLatin1(display.fDisplay));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=LocalHotkeysOnX.DISABLED_TwoRemotesInTheProgramsWindow"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

} // namespace
