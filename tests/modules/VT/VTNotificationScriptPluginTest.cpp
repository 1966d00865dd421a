/*
 * Feeds messages straight to the script plugin and reads from the log which script procedures ran.
 * The script's procedures call Note, whose lines reach the log with the prefix "note: ", so the
 * collected notes show both the calls and their arguments. The plugin must see the script before
 * and after compiling, and only then the messages.
 */
#include "modules/VT/VTNotificationScriptPlugin.h"

#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/NoteScriptPlugin.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/TestInstance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The three messages call their procedures, OnVTVolume with the player, the level and its
// source; a procedure the script does not declare, and any other message, call nothing.
TEST(VTNotificationScriptPluginTest, EachVoiceTrackingMessageCallsItsDeclaredProcedure) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = MakeTestInstance(nullptr, root.path());
    instance->GetFactory().RegisterClass<IScriptPlugin>(TNoteScriptPlugin::ClassType().CreateAdapter(), 0);
    // Set up before the script exists, so that it is already watching when the procedures write
    // their notes.
    auto log = std::make_unique<TLogWatcher>(instance);
    {
        auto script = TOndalisScript::Create(instance);
        // OnVTStop is left out on purpose, and "onvtvolume" is in lower case to show that the name
        // matches regardless of case.
        script->Script() =
            QStringList{"procedure OnVTOn; begin Note('on'); end;",
                        "procedure onvtvolume(Player: string; Volume: single; Source: string);",
                        "begin Note(Player + ' ' + FloatToStr(Volume) + ' ' + Source); end;", "begin end."};
        auto plugin = CreateObject<TVTNotificationScriptPlugin>(instance);
        plugin->OnCompile(script);
        script->Compile();
        plugin->AfterCompile(script);
        for (const IBaseMessagePtr& message :
             {TBaseMessage::Create(0, "VT_START"), TBaseMessage::Create(0, "VT_STOP"),
              TBaseMessage::Create(0, "VT_VOLUME", {QStringLiteral("A"), -6.5, QStringLiteral("REMOTE")}),
              TBaseMessage::Create(0, "PLAYLIST_CHANGE")})
            plugin->ProcessMessage(message);
    }
    QStringList notes;
    // Other log lines are skipped; mid(6) cuts off the six characters of "note: ".
    for (const IBaseMessagePtr& line : log->SettledLines())
        if (const QString text = line->GetData(1).toString(); text.startsWith("note: "))
            notes << text.mid(6);
    EXPECT_EQ(notes, (QStringList{"on", "A -6.5 REMOTE"}));
    log.reset();
    ReleaseInstance(instance);
}

} // namespace
