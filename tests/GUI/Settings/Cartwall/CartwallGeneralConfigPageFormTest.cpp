/*
 * Checks the general cartwall page against the three places its settings reach: the engine's
 * number of cart players, the audio device slots of the instance and the stored configuration.
 * Changing the grid or the enabled box acts on the first two at once, while the keys are examined
 * after SavePermanently(). A recording engine is registered as a client before the page opens, and
 * the expected slots are built by a helper that follows the same order as the device
 * configuration. The last test starts a real cartwall control from what the page saved.
 */
#include "GUI/Settings/Cartwall/CartwallGeneralConfigPageForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/ClientList.h"
#include "GUI/Settings/ConfigPageFixture.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "Playout/Cartwall/CartwallConfig.h"
#include "Playout/Cartwall/CartwallControl.h"
#include "Playout/Cartwall/CartwallDeviceSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>
#include <map>

namespace {

// The engine information of the configuration utility as far as the page talks to it.
class TRecordingEngineInfo : public IEngineInfo {
public:
    int GetPlaybackControlCount() override { return 1; }
    int GetPlayerCount(int) override { return 2; }
    int GetCartPlayerCount() override { return fCartPlayers; }
    void SetCartPlayerCount(int iValue) override { fCartPlayers = iValue; }

    // -1 is a count that no grid gives, so a page that never reports one differs from a cartwall
    // that is off, which reports 0.
    int fCartPlayers = -1;
};

// The part of a device node that the tests compare. A player's slot names the cartwall's own slot
// as its default, and that one names "Default".
struct TSlot {
    QString ID;
    QString DefaultID;
    QString Path;
    // Needed both for comparing whole vectors and for std::find.
    bool operator==(const TSlot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TSlot.
// Without it a failed comparison would print raw bytes.
void PrintTo(const TSlot& iSlot, std::ostream* oStream) {
    *oStream << iSlot.ID.toStdString() << " -> " << iSlot.DefaultID.toStdString() << " ("
             << iSlot.Path.toStdString() << ")";
}

// The slots of the cartwall, made as the cart players name them.
std::vector<TSlot> CartwallSlots(int iPlayers) {
    // Order matters, since whole vectors are compared: first the two common slots, then a pair for
    // each player. That makes 2 + 2 * (players + 1) slots, for example 28 for 12 players.
    std::vector<TSlot> slots = {{"Cartwall_OnAir", "Default", "Cartwall\\ON AIR device"},
                                {"Cartwall_PFL", "Default", "Cartwall\\PFL device"}};
    const auto player = [&](int iNumber, const QString& iName) {
        slots.push_back(
            {CartwallOnAirDeviceSlot(iNumber), "Cartwall_OnAir", "Cartwall\\" + iName + "\\ON AIR device"});
        slots.push_back(
            {CartwallPFLDeviceSlot(iNumber), "Cartwall_PFL", "Cartwall\\" + iName + "\\PFL device"});
    };
    for (int n = 1; n <= iPlayers; ++n)
        player(n, QStringLiteral("Player %1").arg(n));
    // Number 0 is the player without number. It comes after the numbered ones and exists whatever
    // the size of the grid.
    player(0, QStringLiteral("Player without number"));
    return slots;
}

class CartwallGeneralConfigPageFormTest : public ConfigPageFixture<TCartwallGeneralConfigPageForm> {
protected:
    // The engine has to be among the clients before OpenPage(), because opening the page already
    // reports the player count to it.
    void SetUp() override { fInstance->GetClients()->AddStrong(fEngineInfo); }
    void TearDown() override {
        // Takes the engine out while the instance is still alive; the base class then destroys the
        // page and finalizes the instance.
        fInstance->GetClients()->Remove(fEngineInfo);
        ConfigPageFixture::TearDown();
    }
    // The playback slots whose IDs begin with "Cartwall", each a playback slot with its regions.
    std::vector<TSlot> StoredCartwallSlots() {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        std::vector<TSlot> result;
        for (int i = 0; i < devices->GetNodeCount(); ++i) {
            const TDeviceConfigNode node = devices->GetNode(i);
            // Slots of other parts of the program share the configuration and are passed over.
            // Region slots begin with the same prefix and are therefore included.
            if (!node.ID.startsWith(QStringLiteral("Cartwall")))
                continue;
            EXPECT_EQ(node.DeviceType, TAudioDeviceType::adtPlayback) << node.ID.toStdString();
            // Compares addresses: the node has to point at the very ID object of the playback
            // interface.
            EXPECT_EQ(node.FilterGUID, &InterfaceID<IPlaybackDevice>()) << node.ID.toStdString();
            result.push_back({node.ID, node.DefaultID, node.ReadablePath});
        }
        return result;
    }

    // Kept by the fixture and not by the instance, so one test can move it to a second instance.
    std::shared_ptr<TRecordingEngineInfo> fEngineInfo = std::make_shared<TRecordingEngineInfo>();
};

TEST_F(CartwallGeneralConfigPageFormTest, AFourByThreeGridGivesTwelveNumberedSlotsAndTheSlotsWithoutNumber) {
    fConfig->Set("Ondalis", "Cartwall", "PlayerCountX", "4");
    fConfig->Set("Ondalis", "Cartwall", "PlayerCountY", "3");
    TCartwallGeneralConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Cartwall\\General");
    EXPECT_EQ(page.GetPlayerCountLabel()->text(), "= 12 players");
    EXPECT_EQ(fEngineInfo->fCartPlayers, 12);
    // Opening the page is enough to create the slots; nothing has been saved yet.
    EXPECT_EQ(StoredCartwallSlots(), CartwallSlots(12));

    // Off, the cartwall has no players, but its slots keep the grid.
    page.GetEnabledBox()->click();
    // The box starts out checked because no Enabled key was stored, so this click switches the
    // cartwall off.
    EXPECT_EQ(fEngineInfo->fCartPlayers, 0);
    EXPECT_EQ(StoredCartwallSlots(), CartwallSlots(12));

    // A smaller grid drops the slots of the players beyond it.
    page.GetPlayerCountXEdit()->setValue(2);
    EXPECT_EQ(page.GetPlayerCountLabel()->text(), "= 6 players");
    // While the cartwall is off, a new grid of 2 * 3 changes the label and the slots but the
    // engine stays at 0. Switching on again reports the 6.
    EXPECT_EQ(fEngineInfo->fCartPlayers, 0);
    EXPECT_EQ(StoredCartwallSlots(), CartwallSlots(6));
    page.GetEnabledBox()->click();
    EXPECT_EQ(fEngineInfo->fCartPlayers, 6);
    page.GetPlayerCountYEdit()->setValue(5);
    // 2 * 5 = 10: growing the grid adds slots again, and with the cartwall on the engine hears of
    // it at once.
    EXPECT_EQ(fEngineInfo->fCartPlayers, 10);
    EXPECT_EQ(StoredCartwallSlots(), CartwallSlots(10));
}

TEST_F(CartwallGeneralConfigPageFormTest, EachSlotHasOneForEveryFurtherRegionAndLosesItWithItsPlayer) {
    // The regions are read when the instance is made.
    fInstance->GetClients()->Remove(fEngineInfo);
    // The fixture's first instance is finalized by hand, since TearDown() will see only its
    // replacement.
    fInstance->Finalize();
    fConfig = std::make_shared<TTestConfiguration>();
    fConfig->Set("Ondalis", "Regions", "Item1", "North");
    fConfig->Set("Ondalis", "Cartwall", "PlayerCountX", "2");
    fInstance = MakeTestInstance(fConfig);
    // The new instance has its own client list, so the engine is registered again; TearDown()
    // removes it from this one.
    fInstance->GetClients()->AddStrong(fEngineInfo);
    TCartwallGeneralConfigPageForm& page = OpenPage();
    const auto has = [&](const TSlot& iSlot) {
        // Reads the slots afresh on each call, so the same lambda serves before and after the grid
        // changes.
        const std::vector<TSlot> slots = StoredCartwallSlots();
        return std::find(slots.begin(), slots.end(), iSlot) != slots.end();
    };
    // The region is added to the ID, to the default and to the path alike, so a region's slot
    // falls back on the cartwall slot of the same region.
    const TSlot second = {"Cartwall_2_PFL_Region1", "Cartwall_PFL_Region1",
                          "Cartwall\\Player 2\\PFL device\\North"};
    const TSlot unnumbered = {"Cartwall_0_OnAir_Region1", "Cartwall_OnAir_Region1",
                              "Cartwall\\Player without number\\ON AIR device\\North"};
    EXPECT_TRUE(has(second));
    EXPECT_TRUE(has(unnumbered));
    // One further region doubles the number: 2 * 8 = 16 slots for two players, and 2 * 6 = 12 once
    // the second player is gone.
    EXPECT_EQ(StoredCartwallSlots().size(), 2 * CartwallSlots(2).size());
    page.GetPlayerCountXEdit()->setValue(1);
    EXPECT_FALSE(has(second));
    EXPECT_TRUE(has(unnumbered));
    EXPECT_EQ(StoredCartwallSlots().size(), 2 * CartwallSlots(1).size());
}

TEST_F(CartwallGeneralConfigPageFormTest, TheListsOfferTheCaptionsOfTheirMembers) {
    TCartwallGeneralConfigPageForm& page = OpenPage();
    const auto items = [](const QComboBox* iList) {
        QStringList result;
        for (int i = 0; i < iList->count(); ++i)
            result << iList->itemText(i);
        return result;
    };
    EXPECT_EQ(items(page.GetNumberingList()),
              QStringList({"None", "Left to right", "Left to right (occupied positions only)",
                           "Top to bottom", "Top to bottom (occupied positions only)"}));
    EXPECT_EQ(items(page.GetOnAirModeList()), QStringList({"ON AIR", "OFF AIR", "PFL"}));
    EXPECT_EQ(items(page.GetTimeFormatList()),
              QStringList({"hh:n!n:ss", "hh:n!n:ss.u", "hh:n!n:ss.zzz", "hh:nn:ss", "nn:s!s", "nn:s!s.u"}));
    QStringList positions = {"Embedded in main window",
                             "Separate window - restore last position or use layout"};
    // The expected entries depend on the machine: one for each screen, counted from 1, after the
    // two fixed ones.
    for (int n = 1; n <= int(QGuiApplication::screens().size()); ++n)
        positions << QStringLiteral("Separate window - maximize on monitor %1").arg(n);
    EXPECT_EQ(items(page.GetPositionList()), positions);
    QStringList options;
    for (int i = 0; i < page.GetWindowOptionsList()->count(); ++i)
        options << page.GetWindowOptionsList()->item(i)->text();
    EXPECT_EQ(options, QStringList({"Visible at startup", "Always on top",
                                    "Remember window position and size", "Show Cartwall button in toolbar"}));
    EXPECT_EQ(page.GetFadeDurationEdit()->singleStep(), 100);
    EXPECT_EQ(page.GetFadeDurationEdit()->maximum(), 20000);
    EXPECT_EQ(page.GetEOFWarningEdit()->maximum(), 1000);
    EXPECT_EQ(page.GetPlayerCountXEdit()->minimum(), 1);
}

// Keys of the section "Cartwall": "absent" for a key that is not there.
using TKeys = std::map<std::pair<QString, QString>, QString>;

// One case: the keys present before the page opens, what its lists then show, and the keys
// expected after saving without any edit.
struct TRoundTrip {
    const char* Name;
    TKeys Stored;
    QString Numbering;
    QString OnAirMode;
    // -1: the last position item.
    int Position;
    TKeys Saved;
};

// What saving writes when nothing was stored. Most keys appear with their default, while Monitor
// is expected to stay unwritten.
const TKeys cDefaultsSaved = {{{"Ondalis", "Enabled"}, "on"},
                              {{"Ondalis", "PlayerCountX"}, "3"},
                              {{"Ondalis", "PlayerCountY"}, "1"},
                              {{"Ondalis", "Numbering"}, "LeftToRight"},
                              {{"Ondalis", "DefaultOnAirMode"}, "OnAir"},
                              {{"Ondalis", "EOFWarning"}, "10"},
                              {{"Ondalis", "FadeDuration"}, "0"},
                              {{"gui", "TimeFormatRemain"}, "nn:ss"},
                              {{"gui", "OwnWindow"}, "off"},
                              {{"gui", "Monitor"}, "absent"},
                              {{"gui", "OpenAtStartup"}, "on"},
                              {{"gui", "AlwaysOnTop"}, "off"},
                              {{"gui", "RememberPosition"}, "on"},
                              {{"gui", "AlwaysShowButton"}, "on"}};

// Works on a copy, so the shared defaults stay as they are. A key in both maps takes the changed
// value, and a new key is added.
TKeys With(TKeys iKeys, const TKeys& iChanges) {
    for (const auto& [key, value] : iChanges)
        iKeys[key] = value;
    return iKeys;
}

TEST_F(CartwallGeneralConfigPageFormTest, ThePageWritesBackWhatItRead) {
    // Screens are counted from 1, so their number is also that of the last monitor.
    const QString lastMonitor = QString::number(QGuiApplication::screens().size());
    // Each value differs from its default, so a key that was ignored on reading would show.
    // Monitor 0 with an own window means no particular monitor, which is item 1.
    const TKeys edited = {{{"Ondalis", "Enabled"}, "off"},
                          {{"Ondalis", "PlayerCountX"}, "5"},
                          {{"Ondalis", "PlayerCountY"}, "4"},
                          {{"Ondalis", "Numbering"}, "TopToBottomOccupied"},
                          {{"Ondalis", "DefaultOnAirMode"}, "PFL"},
                          {{"Ondalis", "EOFWarning"}, "25"},
                          {{"Ondalis", "FadeDuration"}, "1500"},
                          {{"gui", "TimeFormatRemain"}, "hh:nn:ss"},
                          {{"gui", "OwnWindow"}, "on"},
                          {{"gui", "Monitor"}, "0"},
                          {{"gui", "AlwaysOnTop"}, "on"},
                          {{"gui", "OpenAtStartup"}, "off"}};
    // Bad values are replaced on reading and saved in their corrected form: unknown names become
    // the defaults, a grid of 0 by -2 becomes 1 by 1, and monitor 5 becomes the last one, for
    // example 1 on a machine with one screen. The monitor case supposes no more than five screens.
    // An embedded cartwall loses its Monitor key on saving.
    const std::vector<TRoundTrip> cases = {
        {"nothing stored", {}, "Left to right", "ON AIR", 0, cDefaultsSaved},
        {"every key stored", edited, "Top to bottom (occupied positions only)", "PFL", 1,
         With(cDefaultsSaved, edited)},
        {"unknown members",
         {{{"Ondalis", "Numbering"}, "Spiral"}, {{"Ondalis", "DefaultOnAirMode"}, "Sideways"}},
         "Left to right",
         "ON AIR",
         0,
         cDefaultsSaved},
        {"a monitor beyond the last",
         {{{"gui", "OwnWindow"}, "on"}, {{"gui", "Monitor"}, "5"}},
         "Left to right",
         "ON AIR",
         -1,
         With(cDefaultsSaved, {{{"gui", "OwnWindow"}, "on"}, {{"gui", "Monitor"}, lastMonitor}})},
        {"embedded forgets the monitor",
         {{{"gui", "OwnWindow"}, "off"}, {{"gui", "Monitor"}, "1"}},
         "Left to right",
         "ON AIR",
         0,
         cDefaultsSaved},
        {"a grid of no cells",
         {{{"Ondalis", "PlayerCountX"}, "0"}, {{"Ondalis", "PlayerCountY"}, "-2"}},
         "Left to right",
         "ON AIR",
         0,
         With(cDefaultsSaved, {{{"Ondalis", "PlayerCountX"}, "1"}, {{"Ondalis", "PlayerCountY"}, "1"}})},
    };
    for (const TRoundTrip& test : cases) {
        SCOPED_TRACE(test.Name);
        // The previous case saved its keys into these sections; left there, they would be read as
        // stored values of this one.
        fConfig->EraseSection("Ondalis", "Cartwall");
        fConfig->EraseSection("gui", "Cartwall");
        for (const auto& [key, value] : test.Stored)
            fConfig->Set(key.first, "Cartwall", key.second, value);
        TCartwallGeneralConfigPageForm& page = OpenPage();
        EXPECT_EQ(page.GetNumberingList()->currentText(), test.Numbering);
        EXPECT_EQ(page.GetOnAirModeList()->currentText(), test.OnAirMode);
        const QComboBox* positions = page.GetPositionList();
        // A negative position stands for the last item, whose index depends on the number of
        // screens.
        EXPECT_EQ(positions->currentIndex(), test.Position < 0 ? positions->count() - 1 : test.Position);
        page.SavePermanently();
        // Compares only the keys listed in the case; "absent" matches the fallback that Stored()
        // returns for a missing key.
        for (const auto& [key, value] : test.Saved)
            EXPECT_EQ(Stored(key.first, "Cartwall", key.second), value) << key.second.toStdString();
    }
}

TEST_F(CartwallGeneralConfigPageFormTest, TheCartwallStartsWithTheGridAndModesThePageWrote) {
    TCartwallGeneralConfigPageForm& page = OpenPage();
    page.GetPlayerCountXEdit()->setValue(4);
    page.GetPlayerCountYEdit()->setValue(3);
    // The enum value is used as the index, so the entries of the list have to keep the order of
    // the enum members.
    page.GetNumberingList()->setCurrentIndex(int(TCartwallNumbering::cnTopToBottom));
    page.GetOnAirModeList()->setCurrentIndex(int(TCartwallOnAirMode::oamOffAir));
    page.SavePermanently();
    // Created after saving, because the control is expected to take its grid and modes from the
    // configuration.
    auto control = CreateObject<TCartwallControl>(fInstance, TCartPlayerFactory());
    EXPECT_EQ(control->GetGridWidth(), 4);
    EXPECT_EQ(control->GetGridHeight(), 3);
    // Page and control work out the count separately; both have to arrive at 4 * 3 = 12.
    EXPECT_EQ(control->GetPlayerCount(), fEngineInfo->fCartPlayers);
    EXPECT_EQ(control->GetNumbering(), TCartwallNumbering::cnTopToBottom);
    EXPECT_EQ(control->GetOnAirMode(), TCartwallOnAirMode::oamOffAir);
    // The control is released here, while the instance it was created on has not yet been
    // finalized by TearDown().
    ReleaseObject(control, fInstance);
}

} // namespace
