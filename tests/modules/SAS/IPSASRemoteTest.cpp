/*
 * Plays a mixing console on a loopback TCP line and compares, byte for byte, what the remote sends
 * with the expected frames. A fixture test first calls Connect, which creates the remote against
 * the listening fake console and reads its greeting, so that later reads start on an empty line.
 * Selected and SelectedReply then put a source on a fader, since the later frames name a fader by
 * number and not by source. The remote works at its own pace, so its state is awaited with
 * WaitUntil and not read right after a send. Replies a test leaves unread stay on the line and
 * turn up in front of what the next read expects.
 */
#include "modules/SAS/IPSASRemote.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "modules/SAS/SASActions.h"
#include "modules/SAS/SASFixtures.h"
#include "modules/VT/VTModule.h"

#include <gtest/gtest.h>

namespace {

// iMore goes behind the two address lines, so a test adds just the settings it is about.
QStringList ConsoleConfig(int iPort, const QStringList& iMore = {}) {
    return QStringList{QStringLiteral("Host=127.0.0.1"), QStringLiteral("Port=%1").arg(iPort)} + iMore;
}

// What a console that has just been connected to receives: the reset, then one selection
// per source in sorted order.
QByteArray Greeting(const QList<QByteArray>& iSortedSources) {
    // The reset written out as raw bytes: 02 opens the frame, 01 counts the command byte, 72 is
    // the command, and 8E makes the sum of command and checksum 0x100, which is 0 in one byte.
    // Nothing here sorts iSortedSources; the caller must pass the order the remote is expected to
    // use.
    QByteArray bytes = Hex("02 01 72 8E");
    for (const QByteArray& source : iSortedSources)
        bytes += SASFrame(SAS_SELECT_SOURCE, Name8(source));
    return bytes;
}

// The console's answer that puts a source on a fader, and what the remote sends back: the
// ACK, then its requests for the fader's level and gain.
QByteArray Selected(const QByteArray& iSource, quint8 iFader) {
    // The fader number is one raw byte directly behind the name field.
    return SASFrame(SAS_SOURCE_SELECTED, Name8(iSource) + char(iFader));
}
QByteArray SelectedReply(quint8 iFader) {
    // The ACK is a single byte outside any frame, so it is put in front by hand while the two
    // requests go through SASFrame.
    return QByteArray(1, cSASAck) + SASFrame(SAS_GET_FADER_LEVEL, QByteArray(1, char(iFader))) +
           SASFrame(SAS_GET_FADER_INPUT_GAIN, QByteArray(1, char(iFader)));
}

// Each value is cut to one byte, so signed values can be given by their bit pattern: 0xFB stands
// for -5 and 0xF6 for -10.
QByteArray Frame(quint8 iCommand, std::initializer_list<int> iData = {}) {
    QByteArray data;
    for (int value : iData)
        data += char(value);
    return SASFrame(iCommand, data);
}

// Holds one remote and the console's end of its line. The members are destroyed in reverse order:
// the remote's pointer, the line and the listener go before f, which holds the instance.
class IPSASRemoteTest : public ::testing::Test {
protected:
    // A remote connected to the fake console, whose greeting has been read.
    void Connect(const QStringList& iConfig, const QList<QByteArray>& iSortedSources) {
        // fConsole is listening before the remote exists, so the first connection attempt can
        // succeed and the test need not sit through the pause after a refused one.
        fRemote = f.AddRemote<TIPSASRemote>(ConsoleConfig(fConsole.Port(), iConfig));
        fLine = TConsoleLine(fConsole.Accept());
        ASSERT_TRUE(fLine.IsValid());
        const QByteArray greeting = Greeting(iSortedSources);
        // A failed ASSERT leaves just this helper, not the test that called it; the test carries
        // on and reports further failures that follow from this one.
        ASSERT_EQ(fLine.ReadThrough(greeting).toHex(' '), greeting.toHex(' '));
    }
    // Sends console frames and reads exactly iReply back.
    void Exchange(const QByteArray& iFrames, const QByteArray& iReply) {
        // Both sides are compared as hex text, so a failure prints readable bytes.
        ASSERT_TRUE(fLine.Send(iFrames));
        ASSERT_EQ(fLine.ReadThrough(iReply).toHex(' '), iReply.toHex(' '));
    }

    TRemoteFixture f;
    TTestListener fConsole;
    TConsoleLine fLine;
    std::shared_ptr<TIPSASRemote> fRemote;
};

TEST_F(IPSASRemoteTest, AConnectionResetsTheConsoleSelectsTheSourcesSortedAndAnswersItsPoll) {
    // The sources come from three kinds of settings, and the greeting sorts them as one list: ZZ,
    // AA, MM and CART are selected as AA, CART, MM, ZZ.
    Connect({"OtherSource0=ZZ", "OtherSource1=AA", "Player_0_0_SourceName=MM", "CartwallSource=CART"},
            {"AA", "CART", "MM", "ZZ"});
    // The console's poll gets an ACK and then a frame of its own: length 02, command 02, data 77,
    // checksum 87, as 02 + 77 + 87 is 0x100.
    Exchange(Hex("02 01 01 FF"), Hex("06 02 02 02 77 87"));
    // The console's own acknowledgements in front of a frame are passed over.
    Exchange(Hex("06 06 15") + Selected("AA", 3), SelectedReply(3));
    ASSERT_TRUE(WaitUntil([&] { return fRemote->GetFader("AA") == 3; }));
    // A configured source that the console has not put on a fader reports fader 0 and raises
    // nothing, unlike GetFaderStatus on a deselected source further down.
    EXPECT_EQ(fRemote->GetFader("ZZ"), 0);
}

TEST_F(IPSASRemoteTest, TheConsolesFadersDriveThePlayersTheCartwallAndTheGPICommands) {
    TRecordingEngine engine(f.fInstance);
    Connect({"Player_0_0_SourceName=MM", "Player_0_1_SourceName=NN", "Player_0_1_UsePause=off",
             "Player_0_1_PFL=off", "CartwallSource=CART", "GPI_5_On=ON AIR", "GPI_5_Off=OFF AIR"},
            {"CART", "MM", "NN"});
    Exchange(Selected("MM", 5), SelectedReply(5));
    Exchange(Selected("NN", 6), SelectedReply(6));
    Exchange(Selected("CART", 7), SelectedReply(7));

    // Status 2 opens a fader; a repeat, 255 and fader 0 change nothing.
    QByteArray frames;
    // Fader 5 carries player 0, fader 6 player 1 and fader 7 the cartwall. For player 0 the five
    // entries with 5 or 0 come down to one start and one stop; for player 1, status 1 closes the
    // fader just as 0 does.
    for (const auto& [fader, value] : std::vector<std::pair<int, int>>{
             {5, 2}, {5, 2}, {5, 255}, {0, 2}, {5, 0}, {6, 2}, {6, 1}, {7, 2}, {7, 2}, {7, 0}})
        frames += Frame(SAS_FADERSTATUS, {fader, value});
    frames += Frame(SAS_SET_PRELISTEN1_ON, {5}) + Frame(SAS_SET_PRELISTEN1_ON, {6}) +
              Frame(SAS_SET_PRELISTEN1_OFF, {7});
    // GPI 65 does not exist: logged, and the frames behind it still count.
    frames += Frame(SAS_GPI_EVENT, {64, 1}) + Frame(SAS_GPI_EVENT, {4, 1}) + Frame(SAS_GPI_EVENT, {4, 0});
    // Ten fader states, three pre-listen keys and three GPI events make 16 frames, each
    // acknowledged, including the GPI event that is refused.
    Exchange(frames, QByteArray(16, cSASAck));

    ASSERT_TRUE(WaitUntil(
        [&] { return engine.fPlayers[0]->Calls().size() == 3 && engine.fPlayers[1]->Calls().size() == 2; }));
    EXPECT_EQ(engine.fPlayers[0]->Calls(), (QStringList{"Start", "PauseStop", "PFL on"}));
    // Without "UsePause" the player stops, and without "PFL" its key switches nothing.
    EXPECT_EQ(engine.fPlayers[1]->Calls(), (QStringList{"Start", "Stop"}));
    ASSERT_TRUE(f.fCommands.WaitFor(6));
    // The cartwall repeats where a player does not: its second status 2 gives the on-air command
    // again. The pre-listen key gives "OFF AIR IF PFL", and the GPI event with byte 4 runs the
    // commands of GPI 5, as the bytes count from 0.
    EXPECT_EQ(f.fCommands.Settled(),
              (QStringList{"CARTWALL MODE ON AIR", "CARTWALL MODE ON AIR", "CARTWALL MODE OFF AIR",
                           "CARTWALL MODE OFF AIR IF PFL", "ON AIR", "OFF AIR"}));
    EXPECT_EQ(f.LogTexts().filter("SAS Receive: SAS: No GPI 65 (1 to 64)").size(), 1);
    EXPECT_EQ(fRemote->GetFaderStatus("MM"), 0);
    EXPECT_EQ(fRemote->GetFaderStatus("NN"), 1);

    // The players' pre-listen reaches the console once the remote has found the engine and
    // observes them; a player without "PFL" sends nothing.
    QByteArray pfl;
    // The announcements are repeated in each round, because those made before the remote observes
    // the players are lost. Several equal frames may therefore arrive.
    ASSERT_TRUE(WaitUntil([&] {
        engine.fPlayers[1]->AnnouncePFL(true);
        engine.fPlayers[0]->AnnouncePFL(true);
        pfl = fLine.ReadFor(std::chrono::milliseconds(100));
        return !pfl.isEmpty();
    }));
    // Removing each pre-listen frame of fader 5 must leave nothing; a frame for fader 6 would
    // remain and show that player 1 had sent one.
    EXPECT_EQ(QByteArray(pfl).replace(Frame(SAS_SET_PRELISTEN1_ON, {5}), "").toHex(' '), "")
        << pfl.toHex(' ').toStdString();
    engine.fPlayers[0]->AnnouncePFL(false);
    // Frames from the last round above may still be on the line, so just the end of what is read
    // is compared.
    EXPECT_TRUE(
        fLine.ReadThrough(Frame(SAS_SET_PRELISTEN1_OFF, {5})).endsWith(Frame(SAS_SET_PRELISTEN1_OFF, {5})));

    // The cartwall's on-air mode lights the cartwall fader's lamps.
    struct TModeCase {
        TCartwallOnAirMode Old;
        TCartwallOnAirMode New;
        QByteArray Sent;
    };
    using M = TCartwallOnAirMode;
    // Each step starts from the mode the one before it ended in, and just the lamps that differ
    // are sent: from PFL to on air, the pre-listen lamp goes off and the start lamp on.
    const TModeCase modes[] = {
        {M::oamOffAir, M::oamPFL, Frame(SAS_SET_PRELISTEN1_ON, {7})},
        {M::oamPFL, M::oamOnAir, Frame(SAS_SET_PRELISTEN1_OFF, {7}) + Frame(SAS_SET_FADER_START, {7, 1})},
        {M::oamOnAir, M::oamOffAir, Frame(SAS_SET_FADER_START, {7, 0})},
    };
    for (const TModeCase& c : modes) {
        engine.fCartwall->AnnounceMode(c.Old, c.New);
        EXPECT_EQ(fLine.ReadThrough(c.Sent).toHex(' '), c.Sent.toHex(' '));
    }

    // A deselected source leaves its fader and the table.
    Exchange(Frame(SAS_SOURCE_DESELECTED, {6}), QByteArray(1, cSASAck));
    ASSERT_TRUE(WaitUntil([&] { return fRemote->GetFader("NN") == 0; }));
    // Once deselected, NN is gone from the table, so asking for its status raises, where GetFader
    // merely returns 0.
    EXPECT_EQ(ErrorOf([&] { fRemote->GetFaderStatus("NN"); }), "SAS: Unknown source: \"NN\"");
}

// Creates an action and gives it its source. For a T not derived from ISASSourceAction the branch
// is discarded at compile time, so T needs no SetSourceName and iSource is ignored.
template <class T>
std::shared_ptr<T> MakeAction(const std::shared_ptr<TInstanceData>& iInstance, const QString& iSource) {
    auto action = CreateObject<T>(iInstance);
    if constexpr (std::is_base_of_v<ISASSourceAction, T>)
        action->SetSourceName(iSource);
    return action;
}

TEST_F(IPSASRemoteTest, WhileVoiceTrackingRunsItsFadersDriveTheRecorderAndTheirLevelsArePolled) {
    TRecordingEngine engine(f.fInstance);
    const auto module = CreateObject<TVTModule>(f.fInstance);
    f.fInstance->GetModules()->Add(module);
    Connect({"Player_0_0_SourceName=VA", "VTPlayerASource=VA", "VTPlayerBSource=VB", "VTMicSource=MIC",
             "GPI_1_On=MARK"},
            {"MIC", "VA", "VB"});
    Exchange(Selected("VA", 5), SelectedReply(5));
    Exchange(Selected("VB", 6), SelectedReply(6));
    Exchange(Selected("MIC", 7), SelectedReply(7));
    const QByteArray mark = Frame(SAS_GPI_EVENT, {0, 1});
    // Sends the frames and returns the commands they caused. The GPI event behind them runs
    // "MARK", which shows that everything in front has been handled, so an empty result means no
    // command and not one still on its way. The ACKs stay unread on the line. The ASSERT sits in
    // the inner lambda because it needs a function returning void.
    const auto commands = [&](const QByteArray& iFrames) {
        return f.fCommands.ThroughMarker([&] { ASSERT_TRUE(fLine.Send(iFrames + mark)); });
    };

    // Without voice tracking the source is a player's like any other.
    EXPECT_EQ(commands(Frame(SAS_FADERSTATUS, {5, 2}) + Frame(SAS_FADERSTATUS, {5, 0})), QStringList());
    ASSERT_TRUE(WaitUntil([&] { return engine.fPlayers[0]->Calls().size() == 2; }));

    module->VTStarted();
    // Only the two player sources are polled, each for level and manual offset; the microphone on
    // fader 7 is not.
    const QByteArray poll = Frame(SAS_GET_FADER_LEVEL, {5}) + Frame(SAS_GET_FADER_LEVEL_MANUAL, {5}) +
                            Frame(SAS_GET_FADER_LEVEL, {6}) + Frame(SAS_GET_FADER_LEVEL_MANUAL, {6});
    // The ACKs of the frames sent above come in front of the first poll, hence endsWith. The
    // second round shows that the poll repeats.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(fLine.ReadThrough(poll).endsWith(poll));
    // Six fader states give five commands, since the repeated opening of fader 5 is dropped. The
    // microphone's fader starts and stops the recording.
    EXPECT_EQ(commands(Frame(SAS_FADERSTATUS, {5, 2}) + Frame(SAS_FADERSTATUS, {5, 2}) +
                       Frame(SAS_FADERSTATUS, {6, 2}) + Frame(SAS_FADERSTATUS, {7, 2}) +
                       Frame(SAS_FADERSTATUS, {7, 0}) + Frame(SAS_FADERSTATUS, {5, 0})),
              (QStringList{"VT PLAYER A START", "VT PLAYER B START", "VT RECORD START", "VT RECORD STOP",
                           "VT PLAYER A STOP"}));
    // A's fader follows the sum of its level and its manual offset, once per change.
    const QByteArray levels = Frame(SAS_FADER_LEVEL, {5, 3}) + Frame(SAS_FADER_LEVEL_MANUAL, {5, 0xFB});
    // The level 3 arrives while the offset is still 0 and gives 3; then the offset 0xFB, which is
    // -5, gives 3 - 5 = -2.
    EXPECT_EQ(commands(levels), (QStringList{"VT PLAYER A VOLUME 3", "VT PLAYER A VOLUME -2"}));
    // The same two values again change nothing for A, so the one command is B's: 0xF6 is -10, with
    // no offset.
    EXPECT_EQ(commands(levels + Frame(SAS_FADER_LEVEL, {6, 0xF6})), QStringList{"VT PLAYER B VOLUME -10"});
    // Still the two calls from before voice tracking: fader 5 drove the recorder meanwhile and not
    // player 0, which has the same source.
    EXPECT_EQ(engine.fPlayers[0]->Calls().size(), 2);

    // Once voice tracking ends, so does the poll.
    module->VTStopped();
    // Reads away the ACKs and polls still on the line until 300 ms pass in silence, at most 20
    // times, so that a poll that never stops fails the check below instead of hanging the test.
    for (int i = 0; i < 20 && !fLine.ReadFor(std::chrono::milliseconds(300)).isEmpty(); ++i) {
    }
    EXPECT_EQ(fLine.ReadFor(std::chrono::milliseconds(500)).toHex(' '), "");
}

TEST_F(IPSASRemoteTest, TheActionsReachTheConsoleAndValuesOutsideTheirRangeSendNothing) {
    Connect({"OtherSource0=MM"}, {"MM"});
    Exchange(Selected("MM", 5), SelectedReply(5));
    // The actions look up the fader by source name when they run, so the source must be in the
    // table first.
    ASSERT_TRUE(WaitUntil([&] { return fRemote->GetFader("MM") == 5; }));

    const auto level = [&](int iLevel, int iFadeTime) {
        auto action = MakeAction<TSASSetFaderLevelAction>(f.fInstance, "MM");
        action->SetLevel(iLevel);
        action->SetFadeTime(iFadeTime);
        return action;
    };
    const auto gpi = [&](bool iOn, int iNumber) {
        IActionPtr action;
        if (iOn)
            action = CreateObject<TSASSetGPIOnAction>(f.fInstance);
        else
            action = CreateObject<TSASSetGPIOffAction>(f.fInstance);
        // Both classes offer the number through the same interface, which lets one lambda build
        // either.
        std::dynamic_pointer_cast<ISASSetGPIAction>(action)->SetNumber(iNumber);
        return action;
    };
    const auto gain = [&](int iLevel) {
        auto action = MakeAction<TSASSetFaderInputGainAction>(f.fInstance, "MM");
        action->SetLevel(iLevel);
        return action;
    };
    struct TCase {
        const char* Name;
        IActionPtr Action;
        QByteArray Sent;
    };
    // The fade time is sent as a count of 40 ms steps in two bytes, high byte first, rounded down:
    // 1000 ms is 25 (00 19), 39 ms is 0 and 12000 ms is 300 (01 2C). Setting a level or gain is
    // followed by a request for the value, so the console reports it back.
    const TCase cases[] = {
        {"level -10 over 1000 ms", level(-10, 1000),
         Hex("02 05 0E 05 F6 00 19 DE") + Frame(SAS_GET_FADER_LEVEL, {5})},
        {"39 ms is no step", level(0, 39),
         Frame(SAS_SET_FADER_LEVEL, {5, 0, 0, 0}) + Frame(SAS_GET_FADER_LEVEL, {5})},
        {"300 steps", level(127, 12000),
         Frame(SAS_SET_FADER_LEVEL, {5, 0x7F, 0x01, 0x2C}) + Frame(SAS_GET_FADER_LEVEL, {5})},
        {"the lowest level", gain(-128),
         Frame(SAS_SET_FADER_INPUT_GAIN, {5, 0x80}) + Frame(SAS_GET_FADER_INPUT_GAIN, {5})},
        {"PFL on", MakeAction<TSASSetPFLOnAction>(f.fInstance, "MM"), Frame(SAS_SET_PRELISTEN1_ON, {5})},
        {"PFL off", MakeAction<TSASSetPFLOffAction>(f.fInstance, "MM"), Frame(SAS_SET_PRELISTEN1_OFF, {5})},
        {"fader start on", MakeAction<TSASSetFaderStartOnAction>(f.fInstance, "MM"),
         Hex("02 03 2D 05 01 CD")},
        {"fader start off", MakeAction<TSASSetFaderStartOffAction>(f.fInstance, "MM"),
         Frame(SAS_SET_FADER_START, {5, 0})},
        {"GPI 1 is byte 0", gpi(true, 1), Frame(SAS_SET_GPI, {0, 1})},
        {"GPI 64 off", gpi(false, 64), Frame(SAS_SET_GPI, {63, 0})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_THROW(c.Action->Execute(0, 0));
        EXPECT_EQ(fLine.ReadThrough(c.Sent).toHex(' '), c.Sent.toHex(' '));
    }

    struct TRefusal {
        const char* Name;
        IActionPtr Action;
        QString Error;
    };
    // The limits follow from the frame's fields: a level is one signed byte, and 65535 steps of 40
    // ms make 2621400 ms. The error comes when the action is executed, not when the value is set.
    const TRefusal refusals[] = {
        {"GPI 0", gpi(true, 0), "SAS: No GPI 0 (1 to 64)"},
        {"GPI 65", gpi(false, 65), "SAS: No GPI 65 (1 to 64)"},
        {"level 128", level(128, 0), "SAS: Level 128 dB is outside -128 to 127"},
        {"a negative fade time", level(0, -40), "SAS: Fade time -40 ms is outside 0 to 2621400"},
        {"a source on no fader", MakeAction<TSASSetPFLOnAction>(f.fInstance, "XX"),
         "SAS: Unknown source: \"XX\""},
    };
    for (const TRefusal& r : refusals) {
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(ErrorOf([&] { r.Action->Execute(0, 0); }), r.Error);
    }
    // Nothing of the refused ones reached the console: the next frame follows at once.
    const QByteArray next = Frame(SAS_SET_GPI, {1, 1});
    gpi(true, 2)->Execute(0, 0);
    EXPECT_EQ(fLine.ReadThrough(next).toHex(' '), next.toHex(' '));
    EXPECT_EQ(gpi(true, 1)->GetObjectClassDescription(), "Turn on GPI");
    // A new action has number 1 without SetNumber; the next test relies on this when it expects
    // byte 0.
    EXPECT_EQ(std::dynamic_pointer_cast<ISASSetGPIAction>(CreateObject<TSASSetGPIOnAction>(f.fInstance))
                  ->GetNumber(),
              1);
}

TEST_F(IPSASRemoteTest, AnActionAddressesItsRemoteByItsPlaceAmongTheConsoleRemotes) {
    Connect({"OtherSource0=MM"}, {"MM"});
    TTestListener secondConsole;
    f.AddRemote<TIPSASRemote>(ConsoleConfig(secondConsole.Port(), {"OtherSource0=MM"}));
    TConsoleLine second(secondConsole.Accept());
    ASSERT_EQ(second.ReadThrough(Greeting({"MM"})).toHex(' '), Greeting({"MM"}).toHex(' '));
    auto action = CreateObject<TSASSetGPIOnAction>(f.fInstance);
    // The ID counts from 0, so 1 is the second remote and 2 is past the end. Both consoles have
    // the same source, so the ID alone decides who gets the frame.
    action->SetRemoteID(1);
    action->Execute(0, 0);
    EXPECT_EQ(second.ReadThrough(Frame(SAS_SET_GPI, {0, 1})).toHex(' '),
              Frame(SAS_SET_GPI, {0, 1}).toHex(' '));
    EXPECT_TRUE(fLine.ReadFor(std::chrono::milliseconds(300)).isEmpty());
    action->SetRemoteID(2);
    EXPECT_EQ(ErrorOf([&] { action->Execute(0, 0); }), "No such item");
}

TEST(IPSASRemote, ARefusedConsoleIsTriedAgainAfterAPauseAndSendingMeanwhileRaises) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote = f.AddRemote<TIPSASRemote>(ConsoleConfig(port, {"OtherSource0=MM"}));
    // Collects the creation times of the logged connection errors, so the pause is measured
    // between the remote's attempts and not by when the test looks.
    const auto errorTimes = [&] {
        std::vector<qint64> times;
        for (const IBaseMessagePtr& m : f.fLog.fLines.Messages())
            if (m->GetData(1).toString().startsWith("SAS (TCP/IP): Connection error: "))
                times.push_back(m->GetCreated().toMSecsSinceEpoch());
        return times;
    };
    ASSERT_TRUE(WaitUntil([&] { return errorTimes().size() >= 2; }, std::chrono::seconds(30)));
    const std::vector<qint64> times = errorTimes();
    EXPECT_GE(times[1] - times[0], 1900);
    EXPECT_EQ(ErrorOf([&] { remote->SendCommand(SAS_SET_GPI, Hex("04 01")); }), "SAS: Not connected");

    // Once the console listens, the next attempt reaches it.
    TTestListener console(port);
    // The port was free earlier but is claimed only now, so the binding is checked before waiting
    // for a connection.
    ASSERT_TRUE(console.IsBound());
    TConsoleLine line(console.Accept());
    ASSERT_TRUE(line.IsValid());
    EXPECT_EQ(line.ReadThrough(Greeting({"MM"})).toHex(' '), Greeting({"MM"}).toHex(' '));
    remote->SendCommand(SAS_SET_GPI, Hex("04 01"));
    EXPECT_EQ(line.ReadThrough(Hex("02 03 21 04 01 DA")).toHex(' '), "02 03 21 04 01 da");
}

TEST_F(IPSASRemoteTest, AConsoleThatDropsTheLineIsReconnectedWithAnEmptyBufferAndForgottenFaders) {
    Connect({"OtherSource0=MM"}, {"MM"});
    Exchange(Selected("MM", 5), SelectedReply(5));
    ASSERT_TRUE(WaitUntil([&] { return fRemote->GetFader("MM") == 5; }));
    // A slow console: a frame in pieces, garbage before it, with pauses between.
    for (const QByteArray& piece : {Hex("00 FF 02"), Hex("02 03"), Hex("05")}) {
        ASSERT_TRUE(fLine.Send(piece));
        EXPECT_TRUE(fLine.ReadFor(std::chrono::milliseconds(200)).isEmpty());
    }
    Exchange(Hex("F8"), Hex("06"));

    // The start of a frame, and the line goes down.
    // The remote reads what came before it sees the end of the line.
    ASSERT_TRUE(fLine.Send(Hex("02 05 0E")));
    fLine.Close();
    ASSERT_TRUE(WaitUntil([&] { return fRemote->GetFader("MM") == 0; }));
    const auto start = std::chrono::steady_clock::now();
    fLine = TConsoleLine(fConsole.Accept());
    ASSERT_TRUE(fLine.IsValid());
    const QByteArray greeting = Greeting({"MM"});
    ASSERT_EQ(fLine.ReadThrough(greeting).toHex(' '), greeting.toHex(' '));
    // A lost line is tried again after the pause, not in a loop.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // Had the old bytes stayed, this poll would be read as the rest of their frame.
    Exchange(Hex("02 01 01 FF"), Hex("06 02 02 02 77 87"));
}

TEST_F(IPSASRemoteTest, AnIdleConsoleIsPolledEveryTenSeconds) {
    Connect({}, {});
    const auto start = std::chrono::steady_clock::now();
    QByteArray received;
    // Eight bytes are two polls of four. The limit of 30 seconds ends the loop if they never come.
    while (received.size() < 8 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
        received += fLine.ReadFor(std::chrono::milliseconds(500));
    EXPECT_EQ(received.toHex(' '), "02 01 01 ff 02 01 01 ff");
    // Two intervals of ten seconds make 20; the clock starts after the greeting was read, so a
    // second of slack is left.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19000));
}

TEST_F(IPSASRemoteTest, NewSettingsReselectOnTheOpenLineAndDeactivationResetsTheConsoleThenClosesIt) {
    Connect({"OtherSource0=MM"}, {"MM"});
    // A restart keeps the line: the console is reset and learns the sources as they are now.
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : ConsoleConfig(fConsole.Port(), {"OtherSource0=MM", "OtherSource1=NN"}))
        values->Add(line);
    fRemote->SetConfig(values);
    // The reset comes twice: once to end the old settings and once as the start of the new
    // greeting. It is read from the same fLine, without another Accept, which shows that the line
    // stayed open.
    const QByteArray reselect = Hex("02 01 72 8E") + Greeting({"MM", "NN"});
    ASSERT_EQ(fLine.ReadThrough(reselect).toHex(' '), reselect.toHex(' '));
    // The faders have to be announced again after the restart, and the fader then gives the
    // deactivation below something to forget.
    Exchange(Selected("MM", 5), SelectedReply(5));
    ASSERT_TRUE(WaitUntil([&] { return fRemote->GetFader("MM") == 5; }));
    fRemote->SetActive(false);
    EXPECT_EQ(fLine.ReadThrough(Hex("02 01 72 8E")).toHex(' '), "02 01 72 8e");
    // The reset is read before the close is awaited, which fixes their order: the console is reset
    // while the line is still up.
    EXPECT_TRUE(fLine.WaitForClose());
    EXPECT_EQ(fRemote->GetFader("MM"), 0);
    // Inactive, it makes no new connection.
    EXPECT_FALSE(fConsole.AcceptWithin(std::chrono::milliseconds(2500)).IsValid());
}

} // namespace
