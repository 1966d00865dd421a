#include "ScriptingFixture.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/OndalisScript.h"

namespace {

// The program with a TCP server remote and, behind it, a SAS console over TCP (switched off:
// nothing connects), an IO-Warrior board and a K8055 board, so that the remotes of each kind are numbered
// apart from the others.
class ModuleScriptFunctionsTest : public ScriptingFixture {
protected:
    void SetUp() override {
        QDir(Root()).mkpath("config");
        QFile file(Root() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\nType=TCPServer\r\nPort=1\r\n"
                   "[Remote1]\r\nType=IPSAS\r\nHost=127.0.0.1\r\nPort=1\r\n"
                   "[Remote2]\r\nType=IOWarrior\r\nSerial=S1\r\n"
                   "[Remote3]\r\nType=K8055\r\nDeviceAddress=2\r\n");
    }
    // Runs the main block of a script; its error text, or empty.
    QString Run(const QString& iText) {
        try {
            const auto script = TOndalisScript::Create(fInstance);
            script->Script() = iText.split(u'\n');
            script->Compile();
            script->Execute();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
};

// Each module's script functions, one script apiece: what it leaves in "r", or its error.
TEST_F(ModuleScriptFunctionsTest, TheModulesScriptFunctionsAreBound) {
    Create("playout");
    struct TCase {
        const char* fName;
        const char* fBody;
        const char* fResult;
    };
    const TCase cases[] = {
        {"SAS remote by its number among the SAS remotes",
         "SASRemote(0).SetVTMicSource('MIC 1'); SetRuntimeData('r', SASRemote(0).GetVTMicSource);", "MIC 1"},
        {"SAS remote over TCP", "SetRuntimeData('r', (SASRemote(0) as IIPSASRemote).GetHost);", "127.0.0.1"},
        {"SAS GPI commands",
         "SASRemote(0).SetGPIOnCommand(5, 'ON AIR'); SetRuntimeData('r', SASRemote(0).GetGPIOnCommand(5));",
         "ON AIR"},
        {"SAS constants",
         "SetRuntimeData('r', IntToStr(DefaultSASPlayerOptions) + ',' + IntToStr(SAS_SET_GPI));", "1,33"},
        {"SAS remote that is not there", "SASRemote(1);", "Runtime error: (1,7) No such remote (1)."},
        // Without a board the latch alone changes.
        {"IO-Warrior remote by its number among the IO-Warrior remotes",
         "IOWarriorRemote(0).SetPort(3, true); if IOWarriorRemote(0).GetPort(3) and not "
         "IOWarriorRemote(0).GetPort(4)"
         " then SetRuntimeData('r', IOWarriorRemote(0).GetSerial);",
         "S1"},
        {"IO-Warrior remote that is not there", "IOWarriorRemote(1);",
         "Runtime error: (1,7) No such remote (1)."},
        {"K8055 remote by its number among the K8055 remotes",
         "K8055Remote(0).SetCommand(1, true, 'ON AIR'); SetRuntimeData('r', "
         "IntToStr(K8055Remote(0).GetDeviceAddress)"
         " + ' ' + K8055Remote(0).GetCommand(1, true));",
         "2 ON AIR"},
        {"K8055 input out of range", "K8055Remote(0).GetCommand(6, true);",
         "Runtime error: (1,22) Range check error"},
        {"K8055 remote that is not there", "K8055Remote(1);",
         "Runtime error: (1,7) Unable to locate remote: No such item"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        fInstance->SetRuntimeData("r", QString());
        const QString error = Run(QStringLiteral("begin ") + QString::fromLatin1(c.fBody) + " end.");
        EXPECT_EQ(error.isEmpty() ? Data("r") : error, QString::fromLatin1(c.fResult));
    }
}

// Scripts compile against the audio layer's enumerations with the program's own ordinals (the
// encoder's WAV16 is its fifth format) and its constants.
TEST_F(ModuleScriptFunctionsTest, ScriptsSeeTheAudioLayersOrdinalsAndConstants) {
    Create("playout");
    // The records' declarations compile too.
    EXPECT_EQ(Run("var p: TDSPParameter; l: TBassLevelData; begin p.MinValue := 0.5; l.DSP := 1; "
                  "SetRuntimeData('r', IntToStr(effMP2) + IntToStr(effOgg) + IntToStr(effWAV16) + "
                  "IntToStr(effCustom) + ',' + IntToStr(esmDualMono) + IntToStr(bndmSoftwareMixing) + "
                  "IntToStr(bndmMultichannelSoftwareMixing) + IntToStr(bnpdoKeepOpen) + "
                  "IntToStr(boAsyncFileReading) + "
                  "IntToStr(pcNeedsPreprocessing) + IntToStr(ptDBAsLinear) + IntToStr(amJointStereo) + ',' + "
                  "IntToStr(DefaultBassNativePlaybackDeviceOptions) + ',' + IntToStr(cdDSPParameter) + ',' + "
                  "IntToStr(BASS_FILE_SEEK) + ',' + BASS_NATIVE_AUDIO_NAME); end."),
              QString());
    EXPECT_EQ(Data("r"), "1246,41243222,8,4096,4,DirectSound");
}

// A background script hears the console's events with the remote that announced them.
TEST_F(ModuleScriptFunctionsTest, ABackgroundScriptHearsTheConsolesEvents) {
    const QString file = WriteScript(
        "sas.kxs",
        "procedure OnSASGPIOn(iRemote: ISASRemote; iNumber: Integer);\n"
        "begin SetRuntimeData('gpi', IntToStr(iNumber) + ' ' + (iRemote as IIPSASRemote).GetHost); end;\n"
        "procedure OnSASPFLOff(iRemote: ISASRemote; iSource: string);\n"
        "begin SetRuntimeData('pfl', iSource); end;\n");
    Create("playout", {file});
    fInstance->Startup();
    ASSERT_TRUE(WaitForLog("Loaded background script " + file));
    const auto remote =
        std::dynamic_pointer_cast<IObservable>(fInstance->GetRemoteController()->GetListItem(1));
    ASSERT_NE(remote, nullptr);
    fInstance->GetMessageDispatcher().BroadcastMessage(
        TBaseMessage::Create(remote->GetObjectID(), QStringLiteral("SAS_GPI_ON"), {5}));
    fInstance->GetMessageDispatcher().BroadcastMessage(TBaseMessage::Create(
        remote->GetObjectID(), QStringLiteral("SAS_PRELISTEN1_OFF"), {QStringLiteral("CD 2")}));
    EXPECT_TRUE(WaitForData("gpi", "5 127.0.0.1"));
    EXPECT_TRUE(WaitForData("pfl", "CD 2"));
}

} // namespace
