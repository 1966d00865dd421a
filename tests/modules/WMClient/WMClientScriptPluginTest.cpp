/*
 * Runs small scripts against an instance with two window message remotes and a hotkey remote
 * between them. Values that the script sets are read back from the remote objects, and values that
 * it reads come back through the instance's runtime data. A second round runs scripts that must
 * fail and compares the end of each error text.
 */
#include "modules/WMClient/WMClientScriptPlugin.h"

#include "Classes/Object/Factory.h"
#include "modules/Core/CoreScriptPlugin.h"
#include "modules/CoreRemote/HotkeyRemote.h"
#include "modules/WMClient/WMClientRemote.h"

#include "Classes/RemoteFixtures.h"
#include "Classes/ScriptRunner.h"

#include <gtest/gtest.h>

namespace {

// The lookup counts the window message client remotes of the list in its order, whether they
// work or not, and skips the others.
TEST(WMClientScriptPlugin, AScriptFindsTheRemotesOfTheKindByNumberAndEditsThem) {
    TRemoteFixture f;
    IFactory& factory = f.fInstance->GetFactory();
    factory.RegisterClass<IScriptPlugin>(TCoreScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TWMClientScriptPlugin::ClassType().CreateAdapter(), 0);
    const auto first = CreateObject<TWMClientRemote>(f.fInstance);
    const auto second = CreateObject<TWMClientRemote>(f.fInstance);
    const IRemoteControllerPtr remotes = f.fInstance->GetRemoteController();
    remotes->Add(first);
    remotes->Add(CreateObject<THotkeyRemote>(f.fInstance));
    // Third in the list but number 1 to scripts: the numbers start at 0 and the hotkey remote is
    // not counted.
    remotes->Add(second);
    RunScript(
        f.fInstance,
        "begin\n"
        "  WMClientRemote(1).SetWindowName('GPIO Bridge');\n"
        "  WMClientRemote(1).SetRegisterMessage('R');\n"
        "  WMClientRemote(1).SetUnregisterMessage('U');\n"
        "  WMClientRemote(1).SetSetOutputMessage('S');\n"
        "  WMClientRemote(1).GetMessages.SetValue('3_1', 'ON AIR');\n"
        "  SetRuntimeData('names', WMClientRemote(1).GetWindowName + WMClientRemote(1).GetRegisterMessage"
        " + WMClientRemote(1).GetUnregisterMessage + WMClientRemote(1).GetSetOutputMessage);\n"
        "end.");
    EXPECT_EQ(second->GetWindowName(), "GPIO Bridge");
    EXPECT_EQ(second->GetMessages()->GetValue("3_1"), "ON AIR");
    EXPECT_EQ(first->GetWindowName(), "");
    // The four getters joined: 'GPIO Bridge', 'R', 'U' and 'S'.
    EXPECT_EQ(f.fInstance->GetRuntimeData("names"), "GPIO BridgeRUS");

    // The errors come with the place in the script.
    for (const auto& [script, error] : std::initializer_list<std::pair<const char*, const char*>>{
             {"begin SetWMClientOutput(0, 1, 1); end.", "WMClient interface not enabled."},
             {"begin WMClientRemote(0).SetOutput(1, 1); end.", "WMClient interface not enabled."},
             {"begin WMClientRemote(2).SetOutput(1, 1); end.", "No such remote (2)."},
             {"begin SetWMClientOutput(-1, 1, 1); end.", "No such remote (-1)."}}) {
        // Remote 0 exists but was not activated, so the call reaches it and fails there; 2 and -1
        // already fail in the lookup. Only the end is compared, because the place in the script is
        // part of the text too.
        const QString text = ScriptError(f.fInstance, QString::fromLatin1(script));
        EXPECT_TRUE(text.endsWith(QLatin1String(error))) << script << ": " << text.toStdString();
    }
}

} // namespace
