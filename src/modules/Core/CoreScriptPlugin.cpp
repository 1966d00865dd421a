#include "modules/Core/CoreScriptPlugin.h"
#include "modules/Core/ScriptApiMethods.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/ComPortAdapter.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Interfaces/Modules/CoreGUIModuleInterface.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/FileRoutines.h"
#include "Classes/Routines/ShellExecute.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Scripting/ClassesImport.h"
#include "Classes/Scripting/InterfaceListImport.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/XMLImport.h"
#include "modules/Core/ScriptApiBinding.h"
#include "modules/Core/ScriptTypesImport.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// The system's interfaces, declared after the types their methods name.
class TPSImport_OndalisInterfaces : public TScriptImport {
public:
    explicit TPSImport_OndalisInterfaces(std::weak_ptr<IInstanceData> iInstance)
        : fInstance(std::move(iInstance)) {}
    void Declare(TScriptEngine& ioEngine) override {
        DeclareScriptApiInterfaces(ioEngine);
        DeclareScriptApiMethods(ioEngine, fInstance);
    }

private:
    std::weak_ptr<IInstanceData> fInstance;
};

IEnginePtr EngineOf(const IInstanceDataPtr& iInstance) {
    IEnginePtr engine = iInstance->GetEngine();
    if (!engine)
        throw Exception(QStringLiteral("The playout engine is not running"));
    return engine;
}

QString IntToHex(qint64 iValue, qint64 iDigits) {
    const QString digits = QString::number(static_cast<quint64>(iValue), 16).toUpper();
    return digits.rightJustified(static_cast<int>(std::clamp<qint64>(iDigits, 0, 64)), QLatin1Char('0'));
}

} // namespace

void TCoreScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    // The script object hands its current playlist to this plug-in alone.
    if (const auto* script = dynamic_cast<const TOndalisScript*>(iScript.get()))
        fCurrentPlaylist = script->GetCurrentPlaylist();
    iScript->AddPSPlugin(std::make_unique<TPSImport_Classes>());
    iScript->AddPSPlugin(std::make_unique<TPSImport_ExportInterfaces>());
    iScript->AddPSPlugin(std::make_unique<TPSImport_SimpleXMLInterface>());
    iScript->AddPSPlugin(std::make_unique<TPSImport_OndalisTypes>());
    iScript->AddPSPlugin(std::make_unique<TPSImport_OndalisInterfaces>(GetInstance()));
}

void TCoreScriptPlugin::Open(const QString& iProgram, const QString& iParameters,
                             void (*iOpen)(const QString&, const QString&)) {
    try {
        iOpen(iProgram, iParameters);
    } catch (const Exception& error) {
        GetInstance()->GetLogger()->SystemLog(TLogCategory::lcError, error.Message());
        throw;
    }
}

IPlaybackControlPtr TCoreScriptPlugin::CurrentPlaybackControl() {
    if (fSelectedPlaybackControl)
        return fSelectedPlaybackControl;
    return EngineOf(GetInstance())->GetPlaybackControl(0);
}

void TCoreScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TCoreScriptPlugin>(iScript);
    using P = TCoreScriptPlugin;
    using C = TScriptCall;
    using TCode = TScriptPluginMethod<P>;

    method("procedure SystemLog(iMessage: string);", [](P& iSelf, C& ioCall) {
        iSelf.GetInstance()->GetLogger()->SystemLog(TLogCategory::lcInfo, ioCall.String(0), false);
    });
    method("procedure RunScript(iFilename: string);", [](P& iSelf, C& ioCall) {
        FindModule<IScriptingModule>(iSelf.GetInstance(), true)
            ->RunScript(ioCall.String(0), QString(), nullptr);
    });
    method("procedure ExecuteCommand(iCommand: string);", [](P& iSelf, C& ioCall) {
        iSelf.GetInstance()->GetRemoteController()->ExecuteCommand(ioCall.String(0));
    });
    method("procedure ShellExecute(iProgram, iParameters: string);",
           [](P& iSelf, C& ioCall) { iSelf.Open(ioCall.String(0), ioCall.String(1), ShellOpen); });
    method("procedure ShellExecuteHidden(iProgram, iParameters: string);",
           [](P& iSelf, C& ioCall) { iSelf.Open(ioCall.String(0), ioCall.String(1), ShellOpenHidden); });
    method("function Random(iRange: integer): integer;", [](P&, C& ioCall) {
        const qint64 range = ioCall.Int(0);
        ioCall.ReturnInt(
            range > 0 ? static_cast<qint64>(QRandomGenerator::global()->bounded(static_cast<quint64>(range)))
                      : 0);
    });
    method("procedure SetApplicationTitle(iValue: string);", [](P&, C& ioCall) {
        // Scripts run on threads of their own; the title belongs to the GUI thread. A program
        // without windows has no such property and takes no title.
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [application, title = ioCall.String(0)] {
                application->setProperty("applicationDisplayName", title);
            },
            Qt::QueuedConnection);
    });
    method("function PlaylistCount: integer;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnInt(EngineOf(iSelf.GetInstance())->GetPlaybackControlCount());
    });
    method("function SelectPlaylist(iIndex: integer): boolean;", [](P& iSelf, C& ioCall) {
        const IEnginePtr engine = EngineOf(iSelf.GetInstance());
        const qint64 index = ioCall.Int(0);
        const bool valid = index >= 0 && index < engine->GetPlaybackControlCount();
        if (valid)
            iSelf.fSelectedPlaybackControl = engine->GetPlaybackControl(static_cast<int>(index));
        ioCall.ReturnBool(valid);
    });
    const TCode playlist = [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(
            ToScript(EngineOf(iSelf.GetInstance())->GetPlaybackControl(static_cast<int>(ioCall.Int(0)))));
    };
    const TCode current = [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(ToScript(iSelf.CurrentPlaybackControl()));
    };
    method("function Playlist(iIndex: integer): IPlaybackControl;", playlist);
    if (fCurrentPlaylist)
        method("function CurrentPlaylist: IPlaylist;",
               [](P& iSelf, C& ioCall) { ioCall.ReturnObject(ToScript(iSelf.fCurrentPlaylist)); });
    else
        method("function CurrentPlaylist: IPlaybackControl;", current);
    method("function PlaybackControl(iIndex: integer): IPlaybackControl;", playlist);
    method("function CurrentPlaybackControl: IPlaybackControl;", current);
    method("function Cartwall: ICartwallControl;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(ToScript(EngineOf(iSelf.GetInstance())->GetCartwallControl()));
    });
    method("function DatabaseCount: integer;",
           [](P& iSelf, C& ioCall) { ioCall.ReturnInt(iSelf.GetInstance()->GetDatabases()->GetCount()); });
    method("function SelectDatabase(iIndex: integer): boolean;", [](P& iSelf, C& ioCall) {
        const qint64 index = ioCall.Int(0);
        const bool valid = index >= 0 && index < iSelf.GetInstance()->GetDatabases()->GetCount();
        if (valid)
            iSelf.fSelectedDatabase = static_cast<int>(index);
        ioCall.ReturnBool(valid);
    });
    method("function Database(iIndex: integer): IDatabase;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(
            ToScript(iSelf.GetInstance()->GetDatabases()->GetItem(static_cast<int>(ioCall.Int(0)))));
    });
    method("function CurrentDatabase: IDatabase;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(ToScript(iSelf.GetInstance()->GetDatabases()->GetItem(iSelf.fSelectedDatabase)));
    });
    method("function ComPort(iPort: string): IComPort;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(ToScript(iSelf.GetInstance()->GetSerialPortManager()->GetPort(ioCall.String(0))));
    });
    method("function Engine: IEngine;",
           [](P& iSelf, C& ioCall) { ioCall.ReturnObject(ToScript(iSelf.GetInstance()->GetEngine())); });
    method("function Factory: IFactory;", [](P& iSelf, C& ioCall) {
        // The instance owns its factory: the script's reference keeps the instance.
        const IInstanceDataPtr& instance = iSelf.GetInstance();
        ioCall.ReturnObject(ToScript(std::shared_ptr<IFactory>(instance, &instance->GetFactory())));
    });
    method("function Config: IConfiguration;",
           [](P& iSelf, C& ioCall) { ioCall.ReturnObject(ToScript(iSelf.GetInstance()->GetConfig())); });
    method("function FakeNow: TDateTime;",
           [](P& iSelf, C& ioCall) { ioCall.ReturnFloat(iSelf.GetInstance()->FakeNow()); });
    method("function Instance: IInstanceData;",
           [](P& iSelf, C& ioCall) { ioCall.ReturnObject(ToScript(iSelf.GetInstance())); });
    method("function AlbumArtService: IAlbumArtService;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnObject(
            ToScript(FindModule<ICoreGUIModule>(iSelf.GetInstance(), true)->GetAlbumArtService()));
    });
    method("procedure Sleep(milliseconds: Cardinal);", [](P&, C& ioCall) {
        // Never past the script's time limit: the next step after it stops the script.
        const auto wanted =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<qint64>(ioCall.Int(0), 0));
        std::this_thread::sleep_until(std::min(wanted, ioCall.fDeadline));
    });
    method("function IntToHex(Value: int64; Digits: integer): string;",
           [](P&, C& ioCall) { ioCall.ReturnString(IntToHex(ioCall.Int(0), ioCall.Int(1))); });
    method("function GetRuntimeData(iKey: string): string;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnString(iSelf.GetInstance()->GetRuntimeData(ioCall.String(0)));
    });
    method("procedure SetRuntimeData(iKey: string; iValue: string);", [](P& iSelf, C& ioCall) {
        iSelf.GetInstance()->SetRuntimeData(ioCall.String(0), ioCall.String(1));
    });
    method("function FileAge(const FileName: string; out FileDateTime: TDateTime): Boolean;",
           [](P&, C& ioCall) {
               const QFileInfo info(ioCall.String(0));
               const bool exists = info.exists();
               if (exists)
                   ioCall.fArgs.at(1).fFloat = QDateTimeToDateTime(info.lastModified());
               ioCall.ReturnBool(exists);
           });
    method("function MoveFile(const OldName, NewName: string): boolean;",
           [](P&, C& ioCall) { ioCall.ReturnBool(QFile::rename(ioCall.String(0), ioCall.String(1))); });
    method("function CopyFile(const iSource, iDestination: string; iOverwrite: boolean): boolean;",
           [](P&, C& ioCall) {
               try {
                   CopyFileOrRaise(ioCall.String(0), ioCall.String(1), ioCall.Bool(2));
                   ioCall.ReturnBool(true);
               } catch (const Exception&) {
                   ioCall.ReturnBool(false);
               }
           });
    method("procedure ShowMessage(const iMessage: string);", [](P& iSelf, C& ioCall) {
        iSelf.GetInstance()->GetRemoteController()->ExecuteCommand(QStringLiteral("SHOWMESSAGE ") +
                                                                   ioCall.String(0));
    });

    const auto function = [&](const char* iDeclaration, TScriptNative iCode) {
        iScript->AddFunction(std::move(iCode), iDeclaration);
    };
    function("function URLEncode(iString: string): string;",
             [](C& ioCall) { ioCall.ReturnString(URLEncode(ioCall.String(0))); });
    function("function ISOWeek(DateTime: TDateTime): integer;",
             [](C& ioCall) { ioCall.ReturnInt(ISOWeek(ioCall.Float(0))); });
    function("function FileExists(const FileName: string): Boolean;",
             [](C& ioCall) { ioCall.ReturnBool(QFileInfo(ioCall.String(0)).isFile()); });
    function("function SecondsToTimeValue(iSeconds: double): TTimeValue;",
             [](C& ioCall) { ioCall.ReturnFloat(ioCall.Float(0)); });
    function("function TimeValueToSeconds(iValue: TTimeValue): double;",
             [](C& ioCall) { ioCall.ReturnFloat(ioCall.Float(0)); });
    function("function Exp(const X: Extended): Extended;",
             [](C& ioCall) { ioCall.ReturnFloat(std::exp(ioCall.Float(0))); });
    function("function Ln(const X: Extended): Extended;",
             [](C& ioCall) { ioCall.ReturnFloat(std::log(ioCall.Float(0))); });
    function("function FormatTimeValue(iFormat: string; iTruncate: boolean; iValue: TTimeValue): string;",
             [](C& ioCall) {
                 ioCall.ReturnString(FormatTimeValue(ioCall.String(0), ioCall.Bool(1), ioCall.Float(2)));
             });
    function("function ScaleToDB(iScale: single): single;",
             [](C& ioCall) { ioCall.ReturnFloat(ScaleToDB(static_cast<float>(ioCall.Float(0)), 0)); });
    function("function DBToScale(iDB: single): single;",
             [](C& ioCall) { ioCall.ReturnFloat(DBToScale(static_cast<float>(ioCall.Float(0)), 0)); });
    function("function FindFiles(iPattern: string; iRecursive: boolean): IStrings;",
             [](C& ioCall) { ioCall.ReturnObject(ToScript(FindFiles(ioCall.String(0), ioCall.Bool(1)))); });
    function("function ExtractFileName(const FileName: string): string;",
             [](C& ioCall) { ioCall.ReturnString(QFileInfo(ioCall.String(0)).fileName()); });
    function("function DeleteFile(const FileName: string): Boolean;",
             [](C& ioCall) { ioCall.ReturnBool(QFile::remove(ioCall.String(0))); });
}
