/*
 * Tests the joystick remote with a fake controller whose button mask the test sets. A newly set
 * bit must run the button's Down command and a cleared one its Up command. The fixture hands the
 * fake to the instance before a remote is added, and the test of the presses waits for the
 * expected number of commands before it changes the mask again, so that no state goes by between
 * two polls. The other tests cover failed starts, stored settings, the spacing of the polls and
 * the controller IDs.
 */
#include "modules/WindowsJoystick/JoystickRemote.h"
#include "Classes/Object/Exceptions.h"

#include "Classes/FakeCartwall.h"
#include "Classes/RemoteFixtures.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace {

const QString cPadID = JoystickID(3, 0x045E, 0x028E, "", "usb-0000:00:14.0-1/input0");

// A stand-in for the machine's game controllers: one pad whose buttons the test presses, and
// which can be unplugged.
class TFakeJoystickSystem final : public IJoystickSystem {
public:
    // Holds a reference to its owner, so the fake system must outlive the pads it opens.
    class TPad final : public IJoystickDevice {
    public:
        explicit TPad(TFakeJoystickSystem& iOwner) : fOwner(iOwner) {}
        bool Poll(std::uint32_t& oButtons) override {
            // Taken for the whole poll, because the test changes the mask and reads the counters
            // while the remote is polling.
            std::lock_guard lock(fOwner.fLock);
            ++fOwner.fPolls;
            fOwner.fPollTimes.push_back(std::chrono::steady_clock::now());
            // The poll is counted and timed before this check, so a test can see that polling goes
            // on after unplugging. On failure the caller's mask is left untouched.
            if (fOwner.fUnplugged)
                return false;
            oButtons = fOwner.fButtons;
            return true;
        }
        int ButtonCount() override { return 32; }

    private:
        TFakeJoystickSystem& fOwner;
    };

    std::vector<TJoystickInfo> Devices() override { return {{cPadID, "Pad 1", "Pad"}}; }
    std::unique_ptr<IJoystickDevice> Open(const QString& iID) override {
        if (iID != cPadID)
            throw EMessage("Create: Device not attached");
        return std::make_unique<TPad>(*this);
    }
    // When the polls so far came.
    std::vector<std::chrono::steady_clock::time_point> PollTimes() {
        std::lock_guard lock(fLock);
        return fPollTimes;
    }
    void Press(std::uint32_t iButtons) {
        std::lock_guard lock(fLock);
        fButtons = iButtons;
    }
    void Unplug() {
        std::lock_guard lock(fLock);
        fUnplugged = true;
    }
    int Polls() {
        std::lock_guard lock(fLock);
        return fPolls;
    }

private:
    std::mutex fLock;
    std::uint32_t fButtons = 0;
    bool fUnplugged = false;
    int fPolls = 0;
    std::vector<std::chrono::steady_clock::time_point> fPollTimes;
};

struct TJoystickFixture : TRemoteFixture {
    // The base and fSystem are ready before this body runs, so the fake is in place before a test
    // can add a remote.
    TJoystickFixture() { AddInstanceClient(fInstance, fSystem); }
    std::shared_ptr<TFakeJoystickSystem> fSystem = std::make_shared<TFakeJoystickSystem>();
};

TEST(JoystickRemote, APressRunsTheButtonsDownCommandAndTheReleaseItsUpCommand) {
    TJoystickFixture f;
    // Button 2 is held when the remote starts.
    f.fSystem->Press(0b100);
    // Bit 0 is button 1 in the settings, so the held mask 0b100 is Down3. A button already down at
    // the first poll counts as pressed and runs THREE DOWN.
    const auto remote =
        f.AddRemote<TJoystickRemote>({"JoystickID=" + cPadID, "Down1=ONE DOWN", "Up1=ONE UP",
                                      "Down3=THREE DOWN", "Down5=FIVE DOWN", "PollInterval=1"});
    ASSERT_TRUE(remote->GetActive()) << f.LogTexts().join('|').toStdString();
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    // 0b101 adds only bit 0: ONE DOWN runs, and the button still held does not run its command
    // again.
    f.fSystem->Press(0b101);
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    // From 0b101 to 0b10100 bit 0 clears and bit 4 is set, which gives ONE UP and then FIVE DOWN,
    // four commands in all.
    f.fSystem->Press(0b10100);
    ASSERT_TRUE(f.fCommands.WaitFor(4));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"THREE DOWN", "ONE DOWN", "ONE UP", "FIVE DOWN"}));

    // Unplugged: the polls go on and nothing runs.
    f.fSystem->Unplug();
    // Read after unplugging, so the further polls waited for are ones that fail.
    const int polls = f.fSystem->Polls();
    ASSERT_TRUE(WaitUntil([&] { return f.fSystem->Polls() > polls + 3; }));
    EXPECT_EQ(f.fCommands.Settled().size(), 4);
}

TEST(JoystickRemote, ARemoteWithoutItsControllerOrAValidIDCannotStart) {
    // An empty ID, a text that is no GUID, and a well-formed ID of a controller that the fake
    // system does not have.
    for (const QString& id : {QString(), QStringLiteral("not a guid"), JoystickID(3, 1, 2, "", "")}) {
        SCOPED_TRACE(id.toStdString());
        TJoystickFixture f;
        const auto remote = f.AddRemote<TJoystickRemote>({"JoystickID=" + id, "Down1=X"});
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(WaitUntil([&] { return f.LogTexts().join('|').contains("activating"); }))
            << f.LogTexts().join('|').toStdString();
    }
}

TEST(JoystickRemote, StoredButtonsLoadAsThirtyTwoEntriesAndOnlyTheSetOnesAreWritten) {
    TJoystickFixture f;
    const auto remote = CreateObject<TJoystickRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line :
         {"JoystickID=" + cPadID, QStringLiteral("ProductName=Pad"), QStringLiteral("Down3=X"),
          QStringLiteral("Up33=Y"), QStringLiteral("PollInterval=50")})
        values->Add(line);
    remote->SetConfig(values);
    // The getters count from 0 and the keys from 1, so Down3 is index 2. Index 32 is past the last
    // of the 32 entries and reads as empty.
    EXPECT_EQ(remote->GetButtonDown(2), "X");
    EXPECT_EQ(remote->GetButtonDown(31), "");
    EXPECT_EQ(remote->GetButtonUp(32), "");
    const auto saved = std::dynamic_pointer_cast<IStrings>(remote->GetConfig());
    ASSERT_NE(saved, nullptr);
    QStringList lines;
    for (const QString& line : Lines(saved))
        if (!line.startsWith("Enabled"))
            lines << line;
    // Up33 was dropped, and the lines come in the remote's own order, with PollInterval ahead of
    // the commands.
    EXPECT_EQ(lines, (QStringList{"JoystickID=" + cPadID, "ProductName=Pad", "PollInterval=50", "Down3=X"}));
    EXPECT_EQ(remote->GetCaption(), "Joystick/Gamepad (Pad " + cPadID + ")");
}

// However loaded the machine, polls never come closer together than the interval.
TEST(JoystickRemote, ThePollsComeThePollIntervalApart) {
    TJoystickFixture f;
    const auto remote = f.AddRemote<TJoystickRemote>({"JoystickID=" + cPadID, "PollInterval=50"});
    ASSERT_TRUE(remote->GetActive());
    // Four polls give at least three gaps to check.
    ASSERT_TRUE(WaitUntil([&] { return f.fSystem->Polls() >= 4; }));
    remote->SetActive(false);
    const auto times = f.fSystem->PollTimes();
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(50)) << i;
}

// The IDs are name-based: the same controller gets the same ID at every start, another one
// (another unique ID, another port) another ID.
TEST(JoystickID, IsTheSameForTheSameControllerAndAGUIDText) {
    EXPECT_EQ(cPadID, JoystickID(3, 0x045E, 0x028E, "", "usb-0000:00:14.0-1/input0"));
    EXPECT_NE(cPadID, JoystickID(3, 0x045E, 0x028E, "", "usb-0000:00:14.0-2/input0"));
    EXPECT_NE(cPadID, JoystickID(3, 0x045E, 0x028E, "A1", "usb-0000:00:14.0-1/input0"));
    // QUuid turns a text that is no GUID into a null one.
    EXPECT_FALSE(QUuid(cPadID).isNull());
    EXPECT_TRUE(cPadID.startsWith('{') && cPadID == cPadID.toUpper()) << cPadID.toStdString();
}

} // namespace
