/*
 * Writes an encoder.ini with two switched-off connections, starts the program's instance with its
 * real module list, and runs one script against the encoder. What the script reads comes back as
 * text through the instance's runtime data, and what it sets is read from the encoder's own
 * interfaces. The file has to be written before the instance exists, and the encoder, script and
 * connection pointers have to be gone before the instance is finalized and waited for.
 */
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Scripting/OndalisScript.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A script reaches the encoder of the program's module list, its connections and their
// kinds, and sees the constants with the values older scripts were written against.
TEST(EncoderScriptTest, AScriptReadsAndDrivesTheEncoderAndItsConnections) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    {
        // The surrounding block destroys the file object, which closes it and puts the text on
        // disk before the instance is made.
        QFile file(root.path() + "/config/encoder.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Connection0]\r\nType=Icecast\r\nHostname=radio.example\r\nPort=8010\r\nMount=live\r\n"
                   "Enabled=off\r\n[Connection1]\r\nType=Aircheck\r\nDirectory=/tmp/air\r\nEnabled=off\r\n");
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        const auto encoder = FindModule<IBassStreamingModule>(IInstanceDataPtr(instance), true)->GetEncoder();
        auto script = TOndalisScript::Create(instance);
        script->Script() =
            QStringLiteral(
                "var a: IAircheckEncoderConnection;\n"
                "begin\n"
                "  SetRuntimeData('listeners', IntToStr(Encoder.GetConnections.GetItem(0).GetListeners));\n"
                "  SetRuntimeData('caption', Encoder.GetConnections.GetItem(0).GetCaption);\n"
                "  SetRuntimeData('consts', IntToStr(RecordInputs) + IntToStr(DefaultEncoderOptions) + "
                "IntToStr(cdECListeners) + IntToStr(eiLine));\n"
                "  a := Encoder.GetConnections.GetItem(1) as IAircheckEncoderConnection;\n"
                "  SetRuntimeData('folder', a.GetDirectory);\n"
                "  a.SetSplitDuration(15);\n"
                "  Encoder.SetInputEnabled(eiLine, True);\n"
                "  Encoder.SetDuckLevel(-9);\n"
                "  if eoForwardMetdata in Encoder.GetOptions then SetRuntimeData('forward', 'yes');\n"
                "end.")
                .split('\n');
        script->Compile();
        script->Execute();
        // Both connections are off and the encoder is never told to connect, so the count is zero.
        EXPECT_EQ(instance->GetRuntimeData("listeners"), "0");
        EXPECT_EQ(instance->GetRuntimeData("caption"), "Icecast - radio.example:8010/live");
        // Four numbers joined in the script's order without a separator; a change in any one of
        // them changes this text.
        EXPECT_EQ(instance->GetRuntimeData("consts"), "76655364");
        EXPECT_EQ(instance->GetRuntimeData("folder"), "/tmp/air");
        EXPECT_EQ(instance->GetRuntimeData("forward"), "yes");
        const auto aircheck =
            std::dynamic_pointer_cast<IAircheckEncoderConnection>(encoder->GetConnections()->GetItem(1));
        ASSERT_NE(aircheck, nullptr);
        EXPECT_EQ(aircheck->GetSplitDuration(), 15);
        EXPECT_TRUE(encoder->GetInputEnabled(TEncoderInput::eiLine));
        EXPECT_EQ(encoder->GetDuckLevel(), -9);
    }
    instance->Finalize();
    // The end object is fetched while the instance pointer is still valid, because the wait comes
    // after that pointer is dropped.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}
