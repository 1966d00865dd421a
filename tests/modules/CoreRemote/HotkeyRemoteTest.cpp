#include "modules/CoreRemote/HotkeyRemote.h"

#include "Classes/Routines/NumberTexts.h"
#include "modules/CoreRemote/ShortcutCode.h"

#include "Classes/RemoteFixtures.h"
#include "GUI/GUITestSupport.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr int cF5 = 0x74;

// A shown window of the program, and key presses as the windowing system delivers them: to
// the window first, which hands them on to its focused widget.
class TKeyWidget : public QWidget {
public:
    int fReceived = 0;

protected:
    void keyPressEvent(QKeyEvent* iEvent) override {
        ++fReceived;
        iEvent->accept();
    }
};

class THotkeyWindow {
public:
    THotkeyWindow() {
        fWidget.resize(200, 100);
        fWidget.setFocusPolicy(Qt::StrongFocus);
        fWidget.show();
        fWidget.activateWindow();
        fWidget.setFocus();
        EXPECT_TRUE(ProcessEventsUntil([&] { return fWidget.windowHandle() && fWidget.hasFocus(); }));
    }
    // True when the press went on to the window's widget, which no hotkey swallowed.
    bool Press(int iKey, Qt::KeyboardModifiers iModifiers = Qt::NoModifier) {
        const int before = fWidget.fReceived;
        QKeyEvent press(QEvent::KeyPress, iKey, iModifiers);
        QCoreApplication::sendEvent(fWidget.windowHandle(), &press);
        return fWidget.fReceived > before;
    }

private:
    TKeyWidget fWidget;
};

// Two local remotes, each with its own keys and one key they share: both take their keys
// while both work, and switching one off leaves the other working.
TEST(HotkeyRemote, EveryWorkingLocalRemoteReceivesTheKeys) {
    TRemoteFixture f;
    THotkeyWindow window;
    const auto first = f.AddRemote<THotkeyRemote>({QStringLiteral("Key0=%1").arg(cF5 | cShortcutCtrl),
                                                   "Action0=PLAYER 1-1 START", "Key1=65", "Action1=ON AIR"});
    const auto second =
        f.AddRemote<THotkeyRemote>({"Key0=66", "Action0=OFF AIR", "Key1=65", "Action1=CARTWALL 1 START"});
    ASSERT_TRUE(first->GetActive() && second->GetActive());

    window.Press(Qt::Key_F5, Qt::ControlModifier);
    window.Press(Qt::Key_B);
    window.Press(Qt::Key_A);
    EXPECT_EQ(f.fCommands.Settled(),
              (QStringList{"PLAYER 1-1 START", "OFF AIR", "ON AIR", "CARTWALL 1 START"}));

    f.fCommands.Clear();
    first->SetActive(false);
    window.Press(Qt::Key_A);
    window.Press(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"CARTWALL 1 START"});
}

// Modifiers must match exactly; a bound key is swallowed, an unbound one goes on; two entries
// of one key both run, in list order; a "PFL " entry only during pre-listen, and "pfl " is an
// ordinary command.
TEST(HotkeyRemote, MatchesExactModifiersAndRunsPFLEntriesOnlyDuringPreListen) {
    TRemoteFixture f;
    THotkeyWindow window;
    f.AddRemote<THotkeyRemote>({QStringLiteral("Key0=%1").arg(cF5 | cShortcutShift), "Action0=ON AIR",
                                QStringLiteral("Key1=%1").arg(cF5 | cShortcutShift), "Action1=OFF AIR",
                                QStringLiteral("Key2=%1").arg(cF5), "Action2=PFL PLAYER 1-1 START",
                                QStringLiteral("Key3=%1").arg(cF5), "Action3=pfl lower"});

    EXPECT_TRUE(window.Press(Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_FALSE(window.Press(Qt::Key_F5, Qt::ShiftModifier));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ON AIR", "OFF AIR"}));

    f.fCommands.Clear();
    EXPECT_FALSE(window.Press(Qt::Key_F5));
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"pfl lower"});

    f.fCommands.Clear();
    f.fInstance->IncPFLCount();
    WaitForDelivery(f.fInstance);
    window.Press(Qt::Key_F5);
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"PFL PLAYER 1-1 START", "pfl lower"}));
    f.fInstance->DecPFLCount();
}

// Reading stops at the first missing key; a key that is no number fails the reading; the
// entries are written back as they were read.
TEST(HotkeyRemote, ReadsAndWritesTheNumberedEntries) {
    TRemoteFixture f;
    const auto remote = CreateObject<THotkeyRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line : {"Key0=65", "Action0=ON AIR", "Key1=66", "Key3=67", "Action3=OFF AIR"})
        values->Add(line);
    remote->SetConfig(values);
    const IStringsPtr entries = remote->GetShortcuts();
    ASSERT_EQ(entries->GetCount(), 2);
    EXPECT_EQ(entries->GetItem(0), "ON AIR");
    EXPECT_EQ(entries->GetData(1), 66u);
    EXPECT_EQ(entries->GetItem(1), "");
    const IConfigValuesPtr written = remote->GetConfig();
    EXPECT_EQ(written->ReadString("Key0", ""), "65");
    EXPECT_EQ(written->ReadString("Action0", "-"), "ON AIR");
    EXPECT_EQ(written->ReadString("Action1", "-"), "");
    EXPECT_EQ(written->ReadString("Key2", "none"), "none");

    auto broken = std::make_shared<TConfigStringList>();
    broken->Add("Key0=F5");
    EXPECT_THROW(remote->SetConfig(broken), EConvertError);
}

} // namespace
