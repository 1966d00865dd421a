/*
 * Lets a script find a Tomvera remote by number and call it, then checks the remote, the calls
 * recorded by the fake library and the runtime data the script wrote. The script plugins are
 * registered with the factory of the instance before the script runs.
 */
#include "modules/Tomvera/TomveraScriptPlugin.h"

#include "Classes/Object/Factory.h"
#include "modules/Core/CoreScriptPlugin.h"
#include "modules/Tomvera/TomveraRemote.h"

#include "Classes/ScriptRunner.h"
#include "modules/Tomvera/TomveraFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(TomveraScriptPlugin, AScriptFindsTheRemotesOfTheKindByNumberAndDrivesThem) {
    TRemoteFixture f;
    IFactory& factory = f.fInstance->GetFactory();
    factory.RegisterClass<IScriptPlugin>(TCoreScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TTomveraScriptPlugin::ClassType().CreateAdapter(), 0);
    AddInstanceClient(f.fInstance, std::make_shared<TFakeEngineInfo>(std::vector<int>{1, 3}));
    // One fake library serves both remotes; ClearCalls below drops what their activation and the
    // deactivation recorded, so that the list holds the calls of the script.
    const auto library = std::make_shared<TFakeTomveraLibrary>();
    AddInstanceClient(f.fInstance, library);
    // Two remotes of the kind: the lookup counts the inactive first one all the same.
    f.AddRemote<TTomveraRemote>({})->SetActive(false);
    const auto second = f.AddRemote<TTomveraRemote>({});
    library->ClearCalls();

    // Numbers count from 0, so TomveraRemote(1) is the second remote. Player (1, 2) is the last of
    // the three in playlist 1. The options are written and read back within the script, and
    // 'options' is set when both agree.
    RunScript(f.fInstance, "begin\n"
                           "  TomveraRemote(1).SetPlayerUSBChannel(1, 2, 3);\n"
                           "  TomveraRemote(1).SetPlayerOptions(1, 2, [tvpoUsePause]);\n"
                           "  TomveraRemote(1).SetSwitchOnCommand(TOMVERA_SW_USB2_CUE, 'ON AIR');\n"
                           "  TomveraRemote(1).SetCartwallLEDColor(psError, tvcGreen);\n"
                           "  TomveraRemote(1).SetCartwallButtons(tvcbAandBButtonsHorizontal);\n"
                           "  TomveraRemote(1).SetLEDBlink(TOMVERA_SW_LED_24, tvcRed, tvcYellow, tvbsFast);\n"
                           "  SetRuntimeData('states', IntToStr(TTomveraPlayerStates));\n"
                           "  if TomveraRemote(1).GetPlayerOptions(1, 2) = [tvpoUsePause] then "
                           "SetRuntimeData('options', 'pause');\n"
                           "end.");
    EXPECT_EQ(second->GetPlayerUSBChannel(1, 2), 3);
    EXPECT_EQ(second->GetPlayerOptions(1, 2), TTomveraPlayerOptions{TTomveraPlayerOption::tvpoUsePause});
    EXPECT_EQ(second->GetSwitchOnCommand(32), "ON AIR");
    EXPECT_EQ(second->GetCartwalLEDColor(TPlayerState::psError), TTomveraColor::tvcGreen);
    EXPECT_EQ(second->GetCartwallButtons(), TTomveraCartwallButtons::tvcbAandBButtonsHorizontal);
    // LED 24, red 1, yellow 3, fast 2.
    EXPECT_TRUE(library->Calls().contains("SetLedBlink 24 1 3 2"))
        << library->Calls().join(", ").toStdString();
    EXPECT_EQ(f.fInstance->GetRuntimeData("states"), "15");
    EXPECT_EQ(f.fInstance->GetRuntimeData("options"), "pause");

    // Two remotes have the numbers 0 and 1, so 2 is the first that fails.
    EXPECT_TRUE(ScriptError(f.fInstance, "begin TomveraRemote(2).SetReadMode(-1); end.")
                    .contains("Unable to locate remote: No such item"));
}

} // namespace
