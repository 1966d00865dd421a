/*
 * Drives a Tomvera remote through a fake console library. Signals raised in the fake go in through
 * the callback the remote registered and come out as commands in the fixture; states announced by
 * a fake cartwall go the other way and come out as recorded LED calls. Start adds the engine
 * information and the library to the instance before the remote, which opens the library on
 * activation. Handling is not immediate, so tests wait for a last command or a number of calls
 * before comparing lists.
 */
#include "modules/Tomvera/TomveraRemote.h"

#include "Classes/Lists/ConfigStringList.h"

#include "modules/Tomvera/TomveraFixtures.h"

#include <gtest/gtest.h>

namespace {

// An instance with two playlists of three players, the fake library among its clients, and
// a Tomvera remote with the given settings, switched on.
class TTomveraFixture : public TRemoteFixture {
public:
    std::shared_ptr<TTomveraRemote> Start(const QStringList& iConfig) {
        AddInstanceClient(fInstance, std::make_shared<TFakeEngineInfo>(std::vector<int>{3, 3}));
        AddInstanceClient(fInstance, fLibrary);
        return AddRemote<TTomveraRemote>(iConfig);
    }
    // The commands of the signals, once the last (which must send iLast) has been handled.
    QStringList CommandsThrough(const QString& iLast) {
        WaitUntil([&] { return fCommands.Commands().contains(iLast); });
        return fCommands.Commands();
    }

    std::shared_ptr<TFakeTomveraLibrary> fLibrary = std::make_shared<TFakeTomveraLibrary>();
};

TEST(TomveraRemote, TheFaderSignalsOfAChannelDriveItsPlayersInOrder) {
    TTomveraFixture f;
    // The keys count playlists and players from 0, the commands from 1: Player_1_2 is PLAYER 2-3.
    // Switch 27 is the fader start of channel 1, which is why ON AIR comes ahead of the two START
    // commands.
    const auto remote =
        f.Start({"Player_0_0_USBChannel=1", "Player_1_2_USBChannel=1", "Player_1_2_UsePause=off",
                 "Player_1_2_PFL=off", "Player_0_1_USBChannel=2", "Switch_27_On=ON AIR"});
    ASSERT_TRUE(remote->GetActive());
    // Signal returns after its thread has ended, so the signals arrive in this order. Cue reaches
    // player 1-1 alone, since 2-3 has PFL off. Closing the fader gives PAUSE/STOP for 1-1 but STOP
    // for 2-3, where UsePause is off. The ON signal adds no command.
    f.fLibrary->Signal(TOMVERA_SW_USB1_FADERSTART, true);
    f.fLibrary->Signal(TOMVERA_SW_USB1_ON, true);
    f.fLibrary->Signal(TOMVERA_SW_USB1_CUE, true);
    f.fLibrary->Signal(TOMVERA_SW_USB1_CUE, false);
    f.fLibrary->Signal(TOMVERA_SW_USB1_FADERSTART, false);
    f.fLibrary->Signal(TOMVERA_SW_USB2_FADERSTART, true);
    EXPECT_EQ(
        f.CommandsThrough("PLAYER 1-2 START"),
        (QStringList{"ON AIR", "PLAYER 1-1 START", "PLAYER 2-3 START", "PLAYER 1-1 PFL ON",
                     "PLAYER 1-1 PFL OFF", "PLAYER 1-1 PAUSE/STOP", "PLAYER 2-3 STOP", "PLAYER 1-2 START"}));
}

TEST(TomveraRemote, ASwitchSendsItsCommandBeforeTheCartClickAndOnlyLEDSwitchesClick) {
    TTomveraFixture f;
    AddCartwallEngine(f.fInstance, 24);
    const auto remote = f.Start({"Switch_5_On=ON AIR", "Switch_5_Off=OFF AIR", "Switch_6_On=PFL ON",
                                 "Switch_26_On=NONSTOP", "Switch_38_Off=MARK"});
    // With the default "A" layout switch 5 is the third odd switch and clicks cart 3, on pressing
    // and not on release. Switch 6 has no cart there, 0 and 39 lie outside the switches 1 to 38,
    // and 26 sends its command without a click.
    f.fLibrary->Signal(5, true);
    f.fLibrary->Signal(6, true);
    f.fLibrary->Signal(5, false);
    f.fLibrary->Signal(0, true);
    f.fLibrary->Signal(39, true);
    f.fLibrary->Signal(TOMVERA_SW_NONSTOP, true);
    f.fLibrary->Signal(38, false);
    EXPECT_EQ(f.CommandsThrough("MARK"),
              (QStringList{"ON AIR", "CARTWALL 3 CLICK", "PFL ON", "OFF AIR", "NONSTOP", "MARK"}));
}

TEST(TomveraRemote, TheButtonLayoutsMapSwitchesAndCartsBothWays) {
    TTomveraFixture f;
    AddCartwallEngine(f.fInstance, 20);
    const auto remote = f.Start({});
    // The cart player count is known once the engine was found.
    ASSERT_TRUE(WaitUntil([&] { return remote->CartPlayerToLED(1) == 1; }));
    struct TCase {
        TTomveraCartwallButtons Buttons;
        int Switch, Cart, Led;
        // The switch the cart shows on, and the cart a switch clicks.
    };
    using enum TTomveraCartwallButtons;
    // "A" takes the odd switches: 5 gives (5 + 1) / 2 = 3. "B" takes the even ones: 6 / 2 = 3.
    // Vertical puts carts 1 to 12 on the odd and 13 to 24 on the even switches, so switch 2 is
    // cart 13 and 23 is cart 12. Horizontal numbers straight through. Switch 25 is odd but no cart
    // button.
    const TCase cases[] = {
        {tvcbAButtons, 5, 3, 5},
        {tvcbAButtons, 6, 0, -1},
        {tvcbAButtons, 25, 0, -1},
        {tvcbBButtons, 6, 3, 6},
        {tvcbBButtons, 5, 0, -1},
        {tvcbAandBButtonsVertical, 2, 13, 2},
        {tvcbAandBButtonsVertical, 23, 12, 23},
        {tvcbAandBButtonsHorizontal, 17, 17, 17},
    };
    for (const TCase& c : cases) {
        remote->SetCartwallButtons(c.Buttons);
        EXPECT_EQ(remote->SwitchToCartPlayer(c.Switch), c.Cart) << int(c.Buttons) << " switch " << c.Switch;
        if (c.Cart > 0) {
            EXPECT_EQ(remote->CartPlayerToLED(c.Cart), c.Led) << int(c.Buttons) << " cart " << c.Cart;
        }
    }
    // Carts beyond a layout's switches, or beyond the cartwall's cart players, light nothing.
    remote->SetCartwallButtons(tvcbAButtons);
    // Cart 13 exists, but the "A" layout ends at cart 12. In the horizontal layout cart 21 would
    // have a switch, but the cartwall has 20 carts.
    EXPECT_EQ(remote->CartPlayerToLED(13), -1);
    remote->SetCartwallButtons(tvcbAandBButtonsHorizontal);
    EXPECT_EQ(remote->CartPlayerToLED(21), -1);
    remote->SetCartwallEnabled(false);
    EXPECT_EQ(remote->SwitchToCartPlayer(1), 0);
    EXPECT_EQ(remote->CartPlayerToLED(1), -1);
}

TEST(TomveraRemote, TheLEDsFollowEveryCartStateThroughTheTable) {
    TTomveraFixture f;
    const auto remote = f.Start({"CartwallPausedColor=Yellow", "CartwallPausedBlink=on",
                                 "CartwallPausedBlinkColor=Red", "CartwallPausedBlinkSpeed=Slow"});
    // Before the engine exists only the switch-off of every LED goes out.
    EXPECT_EQ(f.fLibrary->CallsOnce(5), (QStringList{"Open", "EnableLogging 0", "SetReadMode 1000",
                                                     "SetControlSignalChangeCB", "SetLed 255 0"}));
    f.fLibrary->ClearCalls();
    // States are given for carts 1 to 3, which show on LEDs 1, 3 and 5: red for playing, red and
    // yellow blinking for error, yellow for loading. Carts 4 to 12 add nine calls for LEDs 7 to 23
    // with colour 0, twelve in all.
    const auto cartwall = AddCartwallEngine(
        f.fInstance, 13, {TPlayerState::psPlaying, TPlayerState::psError, TPlayerState::psLoading});
    // The active page as it stands: 12 carts on the "A" switches, cart 13 has none.
    QStringList page{"SetLed 1 1", "SetLedBlink 3 1 3 2", "SetLed 5 3"};
    for (int led = 7; led <= 23; led += 2)
        page << QStringLiteral("SetLed %1 0").arg(led);
    EXPECT_EQ(f.fLibrary->CallsOnce(page.size()), page);
    f.fLibrary->ClearCalls();

    using enum TPlayerState;
    struct TCase {
        TPlayerState State;
        QString Call;
    };
    // Colours go out as 0 none, 1 red, 2 green, 3 yellow, speeds as 0 slow, 1 normal, 2 fast.
    // Paused has the settings given to Start: yellow, blinking with red, slow, thus 3 1 0.
    const TCase cases[] = {
        {psEmpty, "SetLed 3 0"},          {psLoading, "SetLed 3 3"},         {psLoaded, "SetLed 3 0"},
        {psPlaying, "SetLed 3 1"},        {psFading, "SetLed 3 1"},          {psEOF, "SetLed 3 0"},
        {psError, "SetLedBlink 3 1 3 2"}, {psPaused, "SetLedBlink 3 3 1 0"}, {psStopped, "SetLed 3 2"},
        {psFlashEOF, "SetLed 3 0"},
    };
    QStringList expected;
    for (const TCase& c : cases) {
        cartwall->Announce(2, psEmpty, c.State);
        expected << c.Call;
    }
    // Cart 13 has no switch on the "A" buttons.
    cartwall->Announce(13, psEmpty, psPlaying);
    // Sent after cart 13, so when this call has arrived and nothing stands before it, cart 13 has
    // been passed over.
    cartwall->Announce(1, psPlaying, psStopped);
    EXPECT_EQ(f.fLibrary->CallsOnce(expected.size() + 1), expected + QStringList{"SetLed 1 2"});

    remote->SetLED(TOMVERA_LED_ALL, TTomveraColor::tvcGreen);
    remote->SetLEDBlink(7, TTomveraColor::tvcRed, TTomveraColor::tvcNone, TTomveraBlinkSpeed::tvbsNormal);
    EXPECT_EQ(f.fLibrary->Calls().mid(expected.size() + 1),
              (QStringList{"SetLed 255 2", "SetLedBlink 7 1 0 1"}));
}

TEST(TomveraRemote, AFailingLibraryFailsTheActivationWithItsMessage) {
    {
        TTomveraFixture f;
        f.fLibrary->fOpenResult = 7;
        const auto remote = f.Start({});
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(f.LogTexts().join('\n').contains("tomveraOpen: error 7"))
            << f.LogTexts().join('\n').toStdString();
        // Nothing was registered: the library is not told to close what it never opened.
        EXPECT_EQ(f.fLibrary->Calls(), QStringList{"Open"});
    }
    {
        // No substitute and no system library.
        TRemoteFixture f;
        const auto remote = f.AddRemote<TTomveraRemote>({});
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(f.LogTexts().join('\n').contains("Error loading tomvera.dll"));
        remote->SetLED(1, TTomveraColor::tvcRed);
    }
}

TEST(TomveraRemote, DeactivationClearsTheCallbackAndClosesAndNoSignalArrivesAfter) {
    TTomveraFixture f;
    const auto remote = f.Start({"Switch_26_On=ON AIR", "Switch_25_On=MARK"});
    remote->SetActive(false);
    // Skips the five calls of the activation. The callback goes before the library is closed.
    EXPECT_EQ(f.fLibrary->Calls().mid(5), (QStringList{"ClearControlSignalChangeCB", "Close"}));
    // Raised while the remote is off. If it got through, ON AIR would stand twice in the list;
    // MARK, from switch 25, ends the wait.
    f.fLibrary->Signal(TOMVERA_SW_NONSTOP, true);
    remote->SetActive(true);
    f.fLibrary->Signal(TOMVERA_SW_NONSTOP, true);
    f.fLibrary->Signal(TOMVERA_SW_ENCODER, true);
    EXPECT_EQ(f.CommandsThrough("MARK"), (QStringList{"ON AIR", "MARK"}));
}

TEST(TomveraRemote, TheConfigurationKeysRoundTrip) {
    TTomveraFixture f;
    // Playlist 0 has one player and playlist 1 has two, so the lookup of player (0, 1) below is
    // out of range, as is switch 39 of 38.
    AddInstanceClient(f.fInstance, std::make_shared<TFakeEngineInfo>(std::vector<int>{1, 2}));
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line :
         {"Player_0_0_USBChannel=3", "Player_0_0_PFL=off", "Player_1_1_USBChannel=4",
          "Player_1_1_UsePause=off", "Switch_7_On=ON AIR", "Switch_38_Off=PLAYER 1-1 STOP",
          "CartwallEnabled=off", "CartwallButtons=AandBButtonsHorizontal", "CartwallErrorColor=Green",
          "CartwallErrorBlink=off", "CartwallPlayingBlinkSpeed=Fast", "CartwallStoppedBlinkColor=Yellow",
          "ReadMode=-1", "EnableLogging=on"})
        values->Add(QString::fromLatin1(line));
    const auto remote = CreateObject<TTomveraRemote>(f.fInstance);
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetPlayerUSBChannel(0, 0), 3);
    EXPECT_EQ(remote->GetPlayerOptions(0, 0), TTomveraPlayerOptions{TTomveraPlayerOption::tvpoUsePause});
    EXPECT_EQ(remote->GetPlayerOptions(1, 0), DefaultTomveraPlayerOptions);
    EXPECT_EQ(remote->GetSwitchOffCommand(38), "PLAYER 1-1 STOP");
    EXPECT_EQ(remote->GetCartwallButtons(), TTomveraCartwallButtons::tvcbAandBButtonsHorizontal);
    EXPECT_EQ(remote->GetCartwalLEDColor(TPlayerState::psError), TTomveraColor::tvcGreen);
    EXPECT_EQ(remote->GetReadMode(), -1);
    EXPECT_THROW(remote->GetPlayerUSBChannel(0, 1), ERangeError);
    EXPECT_THROW(remote->GetSwitchOnCommand(39), ERangeError);

    const QString text = remote->GetConfig()->GetText();
    for (const char* key : {"Player_1_1_USBChannel=4", "Player_1_1_UsePause=off", "Switch_7_On=ON AIR",
                            "CartwallErrorColor=Green", "CartwallPlayingBlinkSpeed=Fast", "ReadMode=-1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(text.contains("Switch_7_Off")) << "empty commands are not written";
    EXPECT_FALSE(text.contains("CartwallLoaded")) << "only the configurable states are stored";
    const auto copy = CreateObject<TTomveraRemote>(f.fInstance);
    copy->SetConfig(remote->GetConfig());
    EXPECT_EQ(copy->GetConfig()->GetText(), text);

    // Missing or unknown keys: the layout falls back to "A" buttons, a colour keeps its value.
    auto odd = std::make_shared<TConfigStringList>();
    odd->Add(QStringLiteral("CartwallErrorColor=Purple"));
    // The copy has the horizontal layout and a green error colour at this point. The absent layout
    // key resets the first, while the unknown colour name leaves the second.
    copy->SetConfig(odd);
    EXPECT_EQ(copy->GetCartwallButtons(), TTomveraCartwallButtons::tvcbAButtons);
    EXPECT_EQ(copy->GetCartwalLEDColor(TPlayerState::psError), TTomveraColor::tvcGreen);
}

} // namespace
