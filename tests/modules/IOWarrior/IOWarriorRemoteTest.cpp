/*
 * Drives TIOWarriorRemote through a fake HID controller: boards are listed, input reports are
 * handed in as the read thread would, and output reports are recorded as hex text. Pins are active
 * low in both directions, so a cleared bit means "on": it runs the On command when read and is
 * what SetPort(pin, true) writes. Pin n is bit n % 8 of byte n / 8, counted after the report ID.
 * The boards have to be in the controller before the remote is added, because activation looks for
 * its board then.
 */
#include "modules/IOWarrior/IOWarriorRemote.h"
#include "Classes/Lists/ClientList.h"

#include "Classes/FakeCartwall.h"

#include "Classes/RemoteFixtures.h"
#include "modules/IOWarrior/FakeHIDController.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Registers the fake controller with the instance in the constructor, so it is in place before a
// test adds a remote. The test keeps its own reference to set up boards and read what was written.
struct TIOWarriorFixture : TRemoteFixture {
    TIOWarriorFixture() { AddInstanceClient(fInstance, fController); }
    std::shared_ptr<TFakeHIDController> fController = std::make_shared<TFakeHIDController>();
};

TEST(IOWarriorRemote, TheBoardOfTheSerialNumberAndASupportedKindIsClaimed) {
    struct TCase {
        const char* fName;
        std::vector<THIDDeviceInfo> fBoards;
        const char* fClaimed; // the path, or empty: activation fails
    };
    // Besides serial number and product, the report length decides: the two 0x1503 entries share
    // both, and the one with 8-byte reports is claimed, not the one with 64. The serial number
    // alone is not enough either, as the 0x1501 board of another vendor shows.
    const TCase cases[] = {
        {"product 0x1500 of any vendor", {Board(0x1234, 0x1500, 5, "S1", "a")}, "a"},
        {"product 0x1501 of the maker", {Board(0x07C0, 0x1501, 3, "S1", "a")}, "a"},
        {"product 0x1501 of another vendor", {Board(0x1234, 0x1501, 3, "S1", "a")}, ""},
        {"the pin interface of a 0x1503 board",
         {Board(0x07C0, 0x1503, 64, "S1", "special"), Board(0x07C0, 0x1503, 8, "S1", "pins")},
         "pins"},
        {"only the second board has the serial number",
         {Board(0x07C0, 0x1501, 3, "S2", "a"), Board(0x07C0, 0x1501, 3, "S1", "b")},
         "b"},
        {"another serial number", {Board(0x07C0, 0x1501, 3, "S2", "a")}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        // A new fixture per case, since fClaimedPath keeps its value after a release and would
        // carry over into a case that expects no claim.
        TIOWarriorFixture f;
        f.fController->fBoards = c.fBoards;
        const auto remote = f.AddRemote<TIOWarriorRemote>({"Serial=S1"});
        EXPECT_EQ(remote->GetActive(), *c.fClaimed != 0);
        EXPECT_EQ(f.fController->fClaimedPath, QByteArray(c.fClaimed));
        if (*c.fClaimed == 0) {
            EXPECT_TRUE(WaitUntil([&] {
                return f.LogTexts().join('|').contains("IOWarrior device not found.");
            })) << f.LogTexts().join('|').toStdString();
        }
        // Deactivating has to destroy the device object, whose destructor clears fClaimed.
        // Otherwise the controller would refuse the next claim.
        remote->SetActive(false);
        EXPECT_EQ(f.fController->fClaimed, nullptr) << "the board is given back";
    }
}

// Commands run on changes between reports, and the first report is compared with all pins high. So
// pin 2, low from the start, runs its On command, while the high pin 9 does not run its Off
// command.
TEST(IOWarriorRemote, AnEdgeOfAPinRunsItsOnAndOffCommandsAndTheFirstReportTheLowPins) {
    TIOWarriorFixture f;
    f.fController->fBoards = {Board(0x07C0, 0x1501, 3, "S1", "a")};
    const auto remote = f.AddRemote<TIOWarriorRemote>(
        {"Serial=S1", "On9=PIN9 ON", "Off9=PIN9 OFF", "On8=PIN8 ON", "On2=PIN2 ON", "Off2=PIN2 OFF"});
    ASSERT_TRUE(remote->GetActive());
    // Pin 2 is low at the start: its On command runs at the first report.
    f.fController->Report({0xFB, 0xFF});
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    // 0xFD clears bit 1 of the second byte, which is pin 8 + 1 = 9. Pin 2 stays low in this and
    // the later reports, so its command is not repeated.
    f.fController->Report({0xFB, 0xFD});
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    f.fController->Report({0xFB, 0xFF});
    ASSERT_TRUE(f.fCommands.WaitFor(3));
    // Pin 8 in the same port changes: nothing for pin 9.
    f.fController->Report({0xFB, 0xFE});
    ASSERT_TRUE(f.fCommands.WaitFor(4));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"PIN2 ON", "PIN9 ON", "PIN9 OFF", "PIN8 ON"}));
    // GetPort reports the logical state: pin 8 is low after 0xFE and reads true, pin 9 is high and
    // reads false.
    EXPECT_TRUE(remote->GetPort(8));
    EXPECT_FALSE(remote->GetPort(9));

    // A read error is logged with its number but does not deactivate the remote.
    f.fController->ReadError(5);
    EXPECT_TRUE(WaitUntil([&] { return f.LogTexts().contains("IOWarrior: Data error 5"); }));
    EXPECT_TRUE(remote->GetActive());
}

TEST(IOWarriorRemote, SetPortWritesTheLatchAndKeepsThePinsWithCommandsHigh) {
    TIOWarriorFixture f;
    f.fController->fBoards = {Board(0x07C0, 0x1501, 3, "S1", "a")};
    const auto remote = f.AddRemote<TIOWarriorRemote>({"Serial=S1", "On9=PIN9 ON"});
    ASSERT_TRUE(remote->GetActive());
    remote->SetPort(3, true);
    EXPECT_TRUE(remote->GetPort(3));
    remote->SetPort(9, true);
    remote->SetPort(10, true);
    remote->SetPort(3, false);
    // Each write is the ID byte 00 and the two port bytes. Pin 3 on clears bit 3: FF becomes F7.
    // Pin 9 has a command, so it is an input and stays high, yet the unchanged report is still
    // written. Pin 10 on turns the second byte into FB, and pin 3 off restores the first to FF.
    EXPECT_EQ(f.fController->Writes(), (QByteArrayList{"00 f7 ff", "00 f7 ff", "00 f7 fb", "00 ff fb"}));
    EXPECT_EQ(ErrorOf([&] { remote->SetPort(56, true); }), "Range check error");
    EXPECT_EQ(ErrorOf([&] { remote->GetPort(-1); }), "Range check error");
}

// Scripts set pins from their own threads: no pin set is lost and no two writes overlap.
TEST(IOWarriorRemote, PinsSetFromManyThreadsAtOnceAreAllInTheLatchAndTheLastReport) {
    TIOWarriorFixture f;
    f.fController->fBoards = {Board(0x07C0, 0x1500, 5, "S1", "a")};
    const auto remote = f.AddRemote<TIOWarriorRemote>({"Serial=S1"});
    ASSERT_TRUE(remote->GetActive());
    std::vector<std::jthread> threads;
    // The eight pins share one port byte, so an unguarded read-modify-write of the latch would
    // lose changes. The last round is i = 1999, which is odd, so each thread leaves its pin on.
    for (int pin = 0; pin < 8; ++pin)
        threads.emplace_back([&remote, pin] {
            for (int i = 0; i < 2000; ++i)
                remote->SetPort(pin, i % 2 == 1);
        });
    // Destroying a jthread joins it, so the checks below run after the last SetPort.
    threads.clear();
    for (int pin = 0; pin < 8; ++pin)
        EXPECT_TRUE(remote->GetPort(pin)) << pin;
    // The last report must show the final latch, with the first port byte 00 as its eight pins are
    // on. That holds only if reports are written in the order of the latch changes.
    EXPECT_EQ(f.fController->Writes().last(), "00 00 ff ff ff");
    EXPECT_EQ(f.fController->fOverlaps.load(), 0);
}

TEST(IOWarriorRemote, OnlyTheCommandsThatAreSetAreWrittenAndAllPinsAreRead) {
    TIOWarriorFixture f;
    // Created directly and never activated, so the configuration is read and saved without a
    // board.
    const auto remote = CreateObject<TIOWarriorRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line : {"Serial=S1", "On9=A", "Off55=B", "On56=C"})
        values->Add(QString::fromLatin1(line));
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetPortOn(9), "A");
    EXPECT_EQ(remote->GetPortOff(55), "B");
    // Pin 55 is accepted and pin 56 is not: its line is ignored without an error and is missing
    // from the saved configuration.
    EXPECT_EQ(remote->GetPortOn(56), "");
    const auto saved = std::dynamic_pointer_cast<IStrings>(remote->GetConfig());
    ASSERT_NE(saved, nullptr);
    QStringList keys;
    // Other keys are filtered out, so further settings in the saved configuration do not affect
    // the comparison.
    for (const QString& line : Lines(saved))
        if (line.startsWith("On") || line.startsWith("Off") || line.startsWith("Serial"))
            keys << line;
    EXPECT_EQ(keys, (QStringList{"Serial=S1", "On9=A", "Off55=B"}));
    EXPECT_EQ(remote->GetCaption(), "IO-Warrior (S1)");
}

} // namespace
