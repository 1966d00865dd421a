/*
 * Runs one script against three remotes of two console types and checks that each script function
 * finds its remote by a position counted within its own type. The script plugins are registered
 * with the factory first, then the remotes join the controller, then the script runs. Its effects
 * are read back from the remotes, the runtime data and the calls recorded by the fake library.
 */
#include "modules/Selvane/SelvaneScriptPlugin.h"

#include "Classes/Object/Factory.h"
#include "modules/Core/CoreScriptPlugin.h"
#include "modules/Selvane/SelvaneRemote.h"
#include "modules/Tomvera/TomveraRemote.h"
#include "modules/Tomvera/TomveraScriptPlugin.h"

#include "Classes/ScriptRunner.h"
#include "modules/Selvane/SelvaneFixtures.h"

#include <gtest/gtest.h>

namespace {

// Both consoles' units in one script, as the program has them: each function counts only
// the remotes of its own console.
TEST(SelvaneScriptPlugin, EachConsolesFunctionCountsOnlyItsRemotes) {
    TRemoteFixture f;
    IFactory& factory = f.fInstance->GetFactory();
    factory.RegisterClass<IScriptPlugin>(TCoreScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TTomveraScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TSelvaneScriptPlugin::ClassType().CreateAdapter(), 0);
    const auto library = std::make_shared<TFakeSelvaneLibrary>();
    AddInstanceClient(f.fInstance, library);
    const auto tomvera1 = CreateObject<TTomveraRemote>(f.fInstance);
    f.fInstance->GetRemoteController()->Add(tomvera1);
    const auto selvane = f.AddRemote<TSelvaneRemote>({});
    // Added after the Selvane remote on purpose: the controller's order is Tomvera, Selvane,
    // Tomvera, so index 1 among the Tomvera remotes is the third remote overall.
    const auto tomvera2 = CreateObject<TTomveraRemote>(f.fInstance);
    f.fInstance->GetRemoteController()->Add(tomvera2);
    ASSERT_TRUE(selvane->GetActive());
    // Drops what activation has already sent, so that the script's own calls come first in the
    // record.
    library->ClearCalls();

    RunScript(f.fInstance, "begin\n"
                           "  SelvaneRemote(0).SetLED(1, slcGreen);\n"
                           "  SelvaneRemote(0).SetLEDBlink(16, slcRed, slcNone, slbsSlow);\n"
                           "  TomveraRemote(1).SetReadMode(-1);\n"
                           "  SelvaneRemote(0).SetSwitchOnCommand(slsButton2B, 'ON AIR');\n"
                           "  SelvaneRemote(0).SetCartwallButtons(tvcbAandBButtonsHorizontal);\n"
                           "  SetRuntimeData('port', IntToStr(SelvaneRemote(0).GetReceivePort));\n"
                           "end.");
    EXPECT_EQ(tomvera2->GetReadMode(), -1);
    // The first Tomvera remote keeps its 1000; a count across both types would not have led
    // TomveraRemote(1) to tomvera2.
    EXPECT_EQ(tomvera1->GetReadMode(), 1000);
    EXPECT_EQ(selvane->GetSwitchOnCommand(TSelvaneSwitch::slsButton2B), "ON AIR");
    EXPECT_EQ(selvane->GetCartwallButtons(), TSelvaneCartwallButtons::tvcbAandBButtonsHorizontal);
    EXPECT_EQ(f.fInstance->GetRuntimeData("port"), "19550");
    // Numbers from 1 in scripts, from 0 in the library; these ran before the changes restarted it.
    const QStringList calls = library->Calls();
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.mid(0, 2), (QStringList{"Led 7 0 2", "Blink 7 15 1 0 0"}));

    // Only one Selvane remote exists, so index 1 is past the end even though the controller holds
    // three remotes.
    EXPECT_TRUE(ScriptError(f.fInstance, "begin SelvaneRemote(1).SetHost('x'); end.")
                    .contains("Unable to locate remote: No such item"));
}

} // namespace
