#include "modules/CoreRemote/SystemHotkeyRemote.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "modules/CoreRemote/ShortcutCode.h"

#include "Classes/RemoteFixtures.h"
#include "GUI/GUITestSupport.h"
#include "modules/CoreRemote/XDisplayFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int cKeyF5 = 0x74;
constexpr int cF6 = 0x75;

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
                       .arg(cKeyF5 | cShortcutCtrl)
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

        // The remote claims F6 when it handles the news; a probe of the claim could take the key
        // from it at that moment, so F6 is pressed until it reaches the remote.
        instance->IncPFLCount();
        EXPECT_TRUE(ProcessEventsUntil([&] { return commands.Count() >= 2 || !display.SendKey("F6"); }));
        EXPECT_FALSE(display.F6IsFree());
        const QStringList run = commands.Settled();
        ASSERT_GE(run.size(), 2);
        EXPECT_EQ(run.first(), "ON AIR");
        EXPECT_EQ(QStringList(run.mid(1)).removeDuplicates(), run.size() - 2);
        EXPECT_EQ(run[1], "PFL PLAYER 1-1 START");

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
