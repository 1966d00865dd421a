/*
 * Checks the console remote from both sides of a fake network library: events sent in must come
 * out as program commands, and cart states must come out as LED calls. It also covers the mapping
 * between switches and carts, failed activations and the reading and writing of the settings.
 * Commands and LED calls can arrive after the call that causes them, so the tests wait for a known
 * last entry or a known number of calls before they compare whole lists.
 */
#include "modules/Selvane/SelvaneRemote.h"

#include "Classes/Lists/ConfigStringList.h"

#include "modules/Selvane/SelvaneFixtures.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 cModuleEvent = 106;
constexpr qint32 cCueEvent = 97;

// Adds the fake library and two engines with three players each to the general remote fixture.
class TSelvaneFixture : public TRemoteFixture {
public:
    // The engines and the library are made clients of the instance before the remote is added,
    // since the remote needs them when it is activated.
    std::shared_ptr<TSelvaneRemote> Start(const QStringList& iConfig) {
        AddInstanceClient(fInstance, std::make_shared<TFakeEngineInfo>(std::vector<int>{3, 3}));
        AddInstanceClient(fInstance, fLibrary);
        return AddRemote<TSelvaneRemote>(iConfig);
    }
    // Pass the command that is expected last: the whole list is returned once it has appeared. If
    // it never comes, the wait runs out and the comparison shows what did arrive.
    QStringList CommandsThrough(const QString& iLast) {
        WaitUntil([&] { return fCommands.Commands().contains(iLast); });
        return fCommands.Commands();
    }

    std::shared_ptr<TFakeSelvaneLibrary> fLibrary = std::make_shared<TFakeSelvaneLibrary>();
};

TEST(SelvaneRemote, ModulesFourToSevenActAsTheFaderStartsOfTheirChannels) {
    TSelvaneFixture f;
    // Keys count engines and players from 0, commands from 1: "Player_1_2" is "PLAYER 2-3". Two
    // players share channel 2, so one fader must act on both.
    const auto remote = f.Start({"Player_0_0_USBChannel=2", "Player_1_2_USBChannel=2",
                                 "Player_1_2_UsePause=off", "Player_1_2_PFL=off", "Player_0_1_USBChannel=1"});
    ASSERT_TRUE(remote->GetActive());
    // Index 4 is module 5, and modules 4 to 7 stand for channels 1 to 4, so this is channel 2:
    // players 1-1 and 2-3 start.
    f.fLibrary->States(cModuleEvent, {0, 0, 0, 0, 1, 0, 0, 0});
    // Modules 1 to 3 and 8 only change the stored state; a value other than 1 is off.
    f.fLibrary->States(cModuleEvent, {1, 1, 1, 0, 1, 0, 0, 1});
    // The 2 at index 4 turns module 5 off. Player 1-1 gets "PAUSE/STOP", while 2-3, with UsePause
    // off, gets a plain "STOP".
    f.fLibrary->States(cModuleEvent, {1, 1, 1, 0, 2, 0, 0, 1});
    // Cues 5 (channel 2) on; 9 to 11 are never looked at.
    f.fLibrary->States(cCueEvent, {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
    // Cue 5 is still on, so no second "PFL ON" may follow. Player 2-3 has PFL off and gets no cue
    // command at all.
    f.fLibrary->States(cCueEvent, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    f.fLibrary->States(cCueEvent, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Module 4 is channel 1 and starts player 1-2. This comes last so that its command can end the
    // wait; stray commands from the earlier events would show up before it.
    f.fLibrary->States(cModuleEvent, {1, 1, 1, 1, 0, 0, 0, 1});
    EXPECT_EQ(f.CommandsThrough("PLAYER 1-2 START"),
              (QStringList{"PLAYER 1-1 START", "PLAYER 2-3 START", "PLAYER 1-1 PAUSE/STOP", "PLAYER 2-3 STOP",
                           "PLAYER 1-1 PFL ON", "PLAYER 1-1 PFL OFF", "PLAYER 1-2 START"}));
}

TEST(SelvaneRemote, EachSwitchEdgeClicksItsCartBeforeItsCommandInSwitchOrder) {
    TSelvaneFixture f;
    AddCartwallEngine(f.fInstance, 16);
    f.Start({"Switch_Button1A_On=ON AIR", "Switch_Button1A_Off=OFF AIR", "Switch_Button3A_Off=PFL OFF",
             "Switch_Button1B_On=MARK"});
    // Switches 1 and 3 go down together. Switch 3 has only an "Off" command, so pressing it gives
    // just its cart click.
    f.fLibrary->Switches(0b101);
    // Switch 1 held: only switch 3 has an edge.
    f.fLibrary->Switches(0b001);
    // Releasing switch 1 sends "OFF AIR" without a click: carts are clicked on the press only.
    f.fLibrary->Switches(0);
    // A "B" switch clicks nothing with the "A" buttons.
    f.fLibrary->Switches(0x100);
    // "MARK" belongs to switch 9, the last one pressed, so the list is complete once it is there.
    EXPECT_EQ(f.CommandsThrough("MARK"),
              (QStringList{"CARTWALL 1 CLICK", "ON AIR", "CARTWALL 3 CLICK", "PFL OFF", "OFF AIR", "MARK"}));
}

TEST(SelvaneRemote, TheButtonLayoutsMapSwitchesAndCartsBothWays) {
    TSelvaneFixture f;
    AddCartwallEngine(f.fInstance, 16);
    const auto remote = f.Start({});
    // The cart mapping may come up some time after the remote has started, so the test waits for
    // it before it tries the layouts.
    ASSERT_TRUE(WaitUntil([&] { return remote->CartPlayerToLED(1) == 1; }));
    using enum TSelvaneCartwallButtons;
    struct TCase {
        TSelvaneCartwallButtons Buttons;
        int Switch, Cart, Led;
    };
    // With the "B" buttons switch 9 is cart 9 - 8 = 1. The horizontal layout alternates A and B:
    // switch 3 (3A) is cart 2 * 3 - 1 = 5, and switch 9 (1B) is cart 2 * (9 - 8) = 2. -1 means
    // that the switch has no cart in that layout.
    const TCase cases[] = {
        {tvcbAButtons, 8, 8, 8},
        {tvcbAButtons, 9, -1, -1},
        {tvcbBButtons, 9, 1, 9},
        {tvcbBButtons, 3, -1, -1},
        {tvcbAandBButtonsVertical, 12, 12, 12},
        {tvcbAandBButtonsHorizontal, 9, 2, 9},
        {tvcbAandBButtonsHorizontal, 3, 5, 3},
    };
    for (const TCase& c : cases) {
        remote->SetCartwallButtons(c.Buttons);
        EXPECT_EQ(remote->SwitchToCartPlayer(c.Switch), c.Cart) << int(c.Buttons) << " switch " << c.Switch;
        // A switch without a cart has no way back to check.
        if (c.Cart > 0) {
            EXPECT_EQ(remote->CartPlayerToLED(c.Cart), c.Led) << int(c.Buttons) << " cart " << c.Cart;
        }
    }
    remote->SetCartwallButtons(tvcbAButtons);
    // The "A" buttons reach carts 1 to 8 only, and no layout goes beyond the 16 switches.
    EXPECT_EQ(remote->CartPlayerToLED(9), -1);
    EXPECT_EQ(remote->SwitchToCartPlayer(17), -1);
    remote->SetCartwallButtons(tvcbAandBButtonsVertical);
    EXPECT_EQ(remote->CartPlayerToLED(17), -1);
}

TEST(SelvaneRemote, TheLEDsFollowEveryCartStateWithTheLibrarysIndexAndCodes) {
    TSelvaneFixture f;
    const auto remote = f.Start({"Host=console.local", "ReceivePort=2000", "SendPort=2001"});
    // The 7 in each call is the handle that the fake's Open answered. The callback is registered
    // before the first LED call.
    EXPECT_EQ(f.fLibrary->CallsOnce(3),
              (QStringList{"Open console.local 2000 2001", "Register 7", "Led 7 255 0"}));
    f.fLibrary->ClearCalls();
    const auto cartwall = AddCartwallEngine(
        f.fInstance, 10, {TPlayerState::psLoaded, TPlayerState::psFlashEOF, TPlayerState::psPlaying});
    // The three given states fill the first three LEDs, and the other five of the eight "A"
    // buttons are switched off. Carts 9 and 10 have no LED in this layout and must cause no call.
    QStringList page{"Led 7 0 2", "Blink 7 1 1 0 1", "Led 7 2 1"};
    for (int index = 3; index < 8; ++index)
        page << QStringLiteral("Led 7 %1 0").arg(index);
    EXPECT_EQ(f.fLibrary->CallsOnce(page.size()), page);
    f.fLibrary->ClearCalls();

    using enum TPlayerState;
    struct TCase {
        TPlayerState State;
        QString Call;
    };
    // All cases are announced for cart 2, which is index 1 in the library. Neighbours with the
    // same look, such as psEmpty and psLoading, each expect a call of their own, so repeats are
    // not left out.
    const TCase cases[] = {
        {psEmpty, "Led 7 1 0"},          {psLoading, "Led 7 1 0"}, {psLoaded, "Led 7 1 2"},
        {psPlaying, "Led 7 1 1"},        {psFading, "Led 7 1 1"},  {psEOF, "Led 7 1 2"},
        {psError, "Blink 7 1 1 0 2"},    {psPaused, "Led 7 1 2"},  {psStopped, "Led 7 1 2"},
        {psFlashEOF, "Blink 7 1 1 0 1"},
    };
    QStringList expected;
    for (const TCase& c : cases) {
        cartwall->Announce(2, psEmpty, c.State);
        expected << c.Call;
    }
    // Cart 9 has no switch on the "A" buttons.
    cartwall->Announce(9, psEmpty, psPlaying);
    // Cart 1 is announced after cart 9 so that its call marks the end: a call for cart 9 would
    // stand before it and break the comparison.
    cartwall->Announce(1, psEmpty, psStopped);
    EXPECT_EQ(f.fLibrary->CallsOnce(expected.size() + 1), expected + QStringList{"Led 7 0 2"});

    // LEDs count from 1 here and from 0 in the library.
    remote->SetLED(1, TSelvaneColor::slcGreen);
    remote->SetLEDBlink(16, TSelvaneColor::slcRed, TSelvaneColor::slcGreen, TSelvaneBlinkSpeed::slbsFast);
    // The offset skips the calls for the cases and the one for cart 1; the next offset also skips
    // the two made here.
    EXPECT_EQ(f.fLibrary->Calls().mid(expected.size() + 1), (QStringList{"Led 7 0 2", "Blink 7 15 1 2 2"}));

    // The callback has to be unregistered before the handle is closed.
    remote->SetActive(false);
    EXPECT_EQ(f.fLibrary->Calls().mid(expected.size() + 3), (QStringList{"Unregister 7", "Close 7"}));
}

TEST(SelvaneRemote, ANoConnectionOrABadPortFailsTheActivation) {
    {
        TSelvaneFixture f;
        // A handle of 0 from Open counts as no connection.
        f.fLibrary->fHandle = 0;
        const auto remote = f.Start({});
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(f.LogTexts().join('\n').contains("selvane_open: no connection to 127.0.0.1"))
            << f.LogTexts().join('\n').toStdString();
        // Nothing registered, nothing to close.
        EXPECT_EQ(f.fLibrary->Calls(), QStringList{"Open 127.0.0.1 19550 19551"});
        // A remote that is not active must not reach the library, so the count stays at the one
        // Open call.
        remote->SetLED(1, TSelvaneColor::slcRed);
        EXPECT_EQ(f.fLibrary->Calls().size(), 1);
    }
    {
        TSelvaneFixture f;
        // 70000 is above 65535, the highest port number, and the activation fails before Open is
        // called.
        const auto remote = f.Start({"SendPort=70000"});
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(f.LogTexts().join('\n').contains("Range check error"));
        EXPECT_TRUE(f.fLibrary->Calls().isEmpty());
    }
    {
        // The plain fixture adds no fake library, so the remote has to load the real one, which
        // fails here.
        TRemoteFixture f;
        const auto remote = f.AddRemote<TSelvaneRemote>({});
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(f.LogTexts().join('\n').contains("Error loading selvane.dll"));
    }
}

TEST(SelvaneRemote, TheConfigurationKeysRoundTrip) {
    TSelvaneFixture f;
    // One engine with two players: "Player_0_1" is its last player, and engine 1 does not exist,
    // hence the range error further down.
    AddInstanceClient(f.fInstance, std::make_shared<TFakeEngineInfo>(std::vector<int>{2}));
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line : {"Player_0_1_USBChannel=4", "Player_0_1_PFL=off", "Switch_Button2B_On=ON AIR",
                             "Switch_Button8A_Off=OFF AIR", "CartwallButtons=BButtons",
                             "CartwallPausedColor=Red", "CartwallErrorBlink=off", "CartwallLoadedColor=Red",
                             "Host=10.0.0.9", "SendPort=3001", "ReceivePort=3000"})
        values->Add(QString::fromLatin1(line));
    const auto remote = CreateObject<TSelvaneRemote>(f.fInstance);
    // The remote is created directly and not through AddRemote, so the settings are handed over
    // here.
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetPlayerUSBChannel(0, 1), 4);
    // Only PFL was switched off; UsePause is on unless the settings say otherwise.
    EXPECT_EQ(remote->GetPlayerOptions(0, 1), TSelvanePlayerOptions{TSelvanePlayerOption::tvpoUsePause});
    EXPECT_EQ(remote->GetSwitchOnCommand(TSelvaneSwitch::slsButton2B), "ON AIR");
    EXPECT_EQ(remote->GetCartwallButtons(), TSelvaneCartwallButtons::tvcbBButtons);
    EXPECT_EQ(remote->GetCartwalLEDColor(TPlayerState::psPaused), TSelvaneColor::slcRed);
    // A state that is not stored keeps its built-in appearance.
    EXPECT_EQ(remote->GetCartwalLEDColor(TPlayerState::psLoaded), TSelvaneColor::slcGreen);
    EXPECT_EQ(remote->GetHost(), "10.0.0.9");
    EXPECT_EQ(remote->GetSendPort(), 3001);
    EXPECT_THROW(remote->GetPlayerUSBChannel(1, 0), ERangeError);

    const QString text = remote->GetConfig()->GetText();
    for (const char* key : {"Player_0_1_USBChannel=4", "Player_0_1_PFL=off", "Switch_Button2B_On=ON AIR",
                            "Switch_Button8A_Off=OFF AIR", "CartwallPausedColor=Red", "ReceivePort=3000"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(key))) << key;
    // The loaded colour was in the input, but it is neither applied nor written back.
    EXPECT_FALSE(text.contains("CartwallLoaded"));
    // A second remote fed with the written settings must write the same text again, which also
    // covers keys that are not checked one by one above.
    const auto copy = CreateObject<TSelvaneRemote>(f.fInstance);
    copy->SetConfig(remote->GetConfig());
    EXPECT_EQ(copy->GetConfig()->GetText(), text);
}

} // namespace
