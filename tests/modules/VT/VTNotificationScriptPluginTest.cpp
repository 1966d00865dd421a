#include "modules/VT/VTNotificationScriptPlugin.h"

#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/BaseScriptPlugin.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/TestInstance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives scripts "Note", which writes "note: " and its text to the system log.
class TVTNoteScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TVTNoteScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("VTNoteScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;
    void OnCreate(const IScriptPtr&) override {}
    void OnCompile(const IScriptPtr& iScript) override {
        iScript->AddFunction(
            [this](TScriptCall& ioCall) {
                GetInstance()->GetLogger()->SystemLog(TLogCategory::lcInfo, "note: " + ioCall.String(0));
            },
            "procedure Note(iText: string);");
    }
    void Finalize() override {}
};

// The three messages call their procedures, OnVTVolume with the player, the level and its
// source; a procedure the script does not declare, and any other message, call nothing.
TEST(VTNotificationScriptPluginTest, EachVoiceTrackingMessageCallsItsDeclaredProcedure) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = MakeTestInstance(nullptr, root.path());
    instance->GetFactory().RegisterClass<IScriptPlugin>(TVTNoteScriptPlugin::ClassType().CreateAdapter(), 0);
    auto log = std::make_unique<TLogWatcher>(instance);
    {
        auto script = TOndalisScript::Create(instance);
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
    for (const IBaseMessagePtr& line : log->SettledLines())
        if (const QString text = line->GetData(1).toString(); text.startsWith("note: "))
            notes << text.mid(6);
    EXPECT_EQ(notes, (QStringList{"on", "A -6.5 REMOTE"}));
    log.reset();
    ReleaseInstance(instance);
}

} // namespace
