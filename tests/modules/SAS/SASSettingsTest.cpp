/*
 * Loads settings as key=value lines into a remote, reads them back through its getters, then takes
 * the stored form and loads that into a second remote. What the first remote was given, what it
 * stores and what the second one makes of it have to agree. The range checks for player, GPI and
 * port numbers are covered on the way.
 */
#include "modules/SAS/IPSASRemote.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "modules/SAS/SASFixtures.h"

#include <gtest/gtest.h>

namespace {

IConfigValuesPtr Values(const QStringList& iLines) {
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : iLines)
        values->Add(line);
    return values;
}

TEST(SASSettings, TheStoredKeysComeBackAndAnEmptyOtherSourceDoesNotCutTheListShort) {
    TRemoteFixture f;
    const auto remote = CreateObject<TIPSASRemote>(f.fInstance);
    remote->SetConfig(Values({"Player_0_1_SourceName=MM", "Player_0_1_UsePause=off", "GPI_64_Off=OFF AIR",
                              "OtherSource0=ZZ", "OtherSource1=AA", "CartwallSource=CART"}));
    EXPECT_EQ(remote->GetPort(), 18512);
    EXPECT_EQ(remote->GetPlayerSourceName(0, 1), "MM");
    // Only UsePause is switched off for this player and PFL stays on, so an option without a key
    // falls back to its default and not to off.
    EXPECT_EQ(remote->GetPlayerOptions(0, 1), TSASPlayerOptions{TSASPlayerOption::spoPFL});
    EXPECT_EQ(remote->GetPlayerOptions(0, 0), cDefaultSASPlayerOptions);
    EXPECT_EQ(remote->GetGPIOffCommand(64), "OFF AIR");
    EXPECT_EQ(remote->GetAllSources(), (QStringList{"AA", "CART", "MM", "ZZ"}));
    EXPECT_THROW(remote->GetPlayerSourceName(1, 0), ERangeError);
    EXPECT_THROW(remote->GetGPIOnCommand(0), ERangeError);
    EXPECT_THROW(remote->SetGPIOnCommand(65, "X"), ERangeError);

    // The empty name is dropped on storing and AA moves up from index 2 to OtherSource1, which
    // leaves no gap in the numbering where a reader could stop.
    remote->SetOtherSources({"ZZ", "", "AA"});
    const IConfigValuesPtr stored = remote->GetConfig();
    EXPECT_EQ(stored->ReadString("OtherSource1", ""), "AA");
    EXPECT_EQ(stored->ReadString("Player_0_1_UsePause", ""), "off");
    EXPECT_EQ(stored->ReadString("Player_0_0_PFL", ""), "on");
    // GPI commands are stored only when set.
    EXPECT_EQ(stored->ReadString("GPI_1_On", "missing"), "missing");
    const auto copy = CreateObject<TIPSASRemote>(f.fInstance);
    copy->SetConfig(stored);
    EXPECT_EQ(copy->GetOtherSources(), (QStringList{"ZZ", "AA"}));
    EXPECT_EQ(copy->GetGPIOffCommand(64), "OFF AIR");
    EXPECT_EQ(copy->GetPlayerOptions(0, 1), TSASPlayerOptions{TSASPlayerOption::spoPFL});

    EXPECT_EQ(ErrorOf([&] { copy->SetConfig(Values({"Port=65536"})); }),
              "SAS: Port 65536 is outside 0 to 65535");
}

} // namespace
