/*
 * Drives the notification plug-in with hand-made messages and reads its effect from the log.
 * Compiled binds a new plug-in to a script, Send hands it a message, and the script's procedures
 * answer by calling Note. Notes then collects the "note: " lines from the log watcher and starts a
 * new watcher, so each call sees what happened since the one before. Script, watcher and instance
 * are shared through the fixture.
 */
#include "modules/CoreGUI/CoreGUINotificationScriptPlugin.h"

#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/NoteScriptPlugin.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/TestInstance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CoreGUINotificationScriptPluginTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fInstance = MakeTestInstance(nullptr, fRoot.path());
        // The test scripts call Note, so the class that provides it must be in the factory before
        // a script is compiled.
        fInstance->GetFactory().RegisterClass<IScriptPlugin>(TNoteScriptPlugin::ClassType().CreateAdapter(),
                                                             0);
        fLog = std::make_unique<TLogWatcher>(fInstance);
    }
    void TearDown() override {
        // Watcher and script were both made with the instance, so they are dropped before it is
        // released.
        fLog.reset();
        fScript.reset();
        ReleaseInstance(fInstance);
    }

    // The plug-in bound to a compiled script of that text.
    std::shared_ptr<TCoreGUINotificationScriptPlugin> Compiled(const QString& iText) {
        // The fixture keeps the latest script only: a second call in the same test replaces the
        // script of the first.
        fScript = TOndalisScript::Create(fInstance);
        fScript->Script() = iText.split(QLatin1Char('\n'));
        auto plugin = CreateObject<TCoreGUINotificationScriptPlugin>(fInstance);
        // The plug-in brackets the compilation: OnCompile runs before Compile and AfterCompile
        // after it, when the script's procedures are known.
        plugin->OnCompile(fScript);
        fScript->Compile();
        plugin->AfterCompile(fScript);
        return plugin;
    }
    // The notes written since the last call, and the error lines.
    QStringList Notes(QStringList* oErrors = nullptr) {
        QStringList notes;
        for (const IBaseMessagePtr& line : fLog->SettledLines()) {
            // Field 1 of a log message is its text and field 0 its category as a number. The
            // prefix "note: " is six characters long, hence mid(6).
            const QString text = line->GetData(1).toString();
            if (text.startsWith("note: "))
                notes << text.mid(6);
            else if (oErrors && line->GetData(0).toInt() == int(TLogCategory::lcError))
                *oErrors << text;
        }
        fLog = std::make_unique<TLogWatcher>(fInstance);
        return notes;
    }
    static void Send(INotificationScriptPlugin& iPlugin, const char* iType) {
        iPlugin.ProcessMessage(TBaseMessage::Create(0, QString::fromLatin1(iType)));
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TOndalisScript> fScript;
    std::unique_ptr<TLogWatcher> fLog;
};

// Each message calls its own procedure, whatever case the script wrote it in, and only when the
// script declares it; other messages call nothing.
TEST_F(CoreGUINotificationScriptPluginTest, EachCartwallMessageCallsOnlyItsDeclaredProcedure) {
    const auto onlyHide = Compiled("procedure onCartwallHide; begin Note('hide'); end;\nbegin end.");
    Send(*onlyHide, "CARTWALL_SHOW");
    EXPECT_TRUE(Notes().isEmpty());
    Send(*onlyHide, "CARTWALL_HIDE");
    EXPECT_EQ(Notes(), QStringList{"hide"});

    const auto both = Compiled("procedure OnCartwallShow; begin Note('show'); end;\n"
                               "procedure OnCartwallHide; begin Note('hide'); end;\nbegin end.");
    // Of the five messages, PLAYLIST_CHANGE and the lower-case cartwall_hide must call nothing,
    // which leaves show, hide, show. Message types are thus matched by case, although procedure
    // names are not.
    for (const char* type :
         {"CARTWALL_SHOW", "PLAYLIST_CHANGE", "cartwall_hide", "CARTWALL_HIDE", "CARTWALL_SHOW"})
        Send(*both, type);
    EXPECT_EQ(Notes(), (QStringList{"show", "hide", "show"}));
}

// A procedure that fails is logged; the plug-in takes the next message.
TEST_F(CoreGUINotificationScriptPluginTest, AFailingProcedureIsLoggedAndTheNextMessageStillCalls) {
    // The script's variable n lives on between calls: the first call makes it 1 and raises before
    // Note is reached, the second makes it 2 and gets through. Hence one error and one note from
    // two messages.
    const auto plugin = Compiled("var n: integer;\nprocedure OnCartwallShow; begin n := n + 1; if n = 1 then "
                                 "RaiseException('broken'); Note('shown'); end;\nbegin end.");
    Send(*plugin, "CARTWALL_SHOW");
    Send(*plugin, "CARTWALL_SHOW");
    QStringList errors;
    EXPECT_EQ(Notes(&errors), QStringList{"shown"});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("broken")) << errors[0].toStdString();
}

} // namespace
