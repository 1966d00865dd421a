#include "Classes/Instance/Startup.h"

#include "Classes/Audio/AudioBugReportSection.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Config/LocalSettings.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/SingleInstanceLock.h"
#include "Classes/Instance/SingleInstanceServer.h"
#include "Classes/Instance/StartupState.h"
#include "Classes/Instance/TerminationSignals.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/CrashReporter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/QtMessageLog.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Long enough for the deliveries under way to let go of the instance.
constexpr auto cInstanceEndWait = std::chrono::seconds(5);

void ShowMessage(const QString& iText) {
    // The program has no windows of its own at this level: the error output is where a
    // message box would be.
    std::fprintf(stderr, "%s\n", iText.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

void ConfigureCrashReporter(TCrashReporter& ioReporter, const IInstanceDataPtr& iInstance) {
    const IConfigurationPtr config = iInstance->GetConfig();
    const QString& category = cMainCategory;
    const QString section = QStringLiteral("Options");
    ioReporter.SetReportFile(GetBugReportFilename(iInstance));
    ioReporter.SetAutoSave(config->ReadOnOff(category, section, QStringLiteral("AutoSaveBugReport"), true));
    ioReporter.SetAutoSaveIfNotSent(
        config->ReadOnOff(category, section, QStringLiteral("AutoSaveBugReportIfNotSent"), true));
    const std::weak_ptr<IInstanceData> instance = iInstance;
    ioReporter.AddSection(QStringLiteral("audio"), QStringLiteral("audio"), [instance] {
        const IInstanceDataPtr alive = instance.lock();
        return alive ? AddAudioBugReportSection(alive) : QString();
    });
    ioReporter.EnableSection(QStringLiteral("audio"), true);
    ioReporter.SetFreezeTimeout(config->ReadInteger(category, section, QStringLiteral("FreezeTimeout"), 60) * 1000);
}

QString ModeNotAvailableText(const QString& iMode) {
    return Translate("Mode \"%1\" is not available in this version or edition.").arg(iMode);
}

bool RunMainWindowClass(const IInstanceDataPtr& iInstance, const QString& iMode,
                        const IStringsPtr& iArguments, int* oExitCode) {
    IMainWindowClassPtr found;
    for (const IFactoryClassPtr& candidate : iInstance->GetFactory().GetClasses<IMainWindowClass>())
        if (candidate->GetClassID() == iMode)
            if (auto mainWindow = std::dynamic_pointer_cast<IMainWindowClass>(candidate))
                found = mainWindow;
    if (!found)
        return false;
    found->Run(iInstance, iArguments);
    if (oExitCode)
        *oExitCode = found->GetExitCode();
    return true;
}

QString ChooseDefaultMode(TOndalisInstance& iInstance) {
    const IModuleListPtr modules = iInstance.GetModules();
    if (iInstance.GetConfig()->ConfigExists(QStringLiteral("layout")) && FindModule<ILayoutSkinModule>(modules))
        return QStringLiteral("layout");
    if (FindModule<IPlayoutModule>(modules))
        return QStringLiteral("playout");
    if (FindModule<IDBLiteModule>(modules))
        return QStringLiteral("db");
    return QString();
}

int RunBootstrap(const QStringList& iArguments, const TModuleConstructors& iModules) {
    const TLocalSettings localSettings =
        TLocalSettings::LoadFromFile(IncludeTrailingDelimiter(GetExeFolder()) + QStringLiteral("LocalSettings.ini"));
    const QString computerName = GetComputerNameStr();
    const QString release = GetVersionString(false, false);
    const QString localeFolder = localSettings.ReadLocalSetting(QStringLiteral("Locale"), computerName, release);
    if (!localeFolder.isEmpty())
        BindTranslationFolder(localeFolder);

    const TStartupState state = ParseCommandLine(iArguments, QDir::currentPath());
    if (state.Sleep > 0)
        std::this_thread::sleep_for(std::chrono::seconds(state.Sleep));

    TRootFolderSources sources;
    if (state.RootFolder.isEmpty())
        sources.LocalSetting = localSettings.ReadLocalSetting(QStringLiteral("RootFolder"), computerName, release);
    sources.ProgramFolder = GetExeFolder();
    sources.DataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString rootFolder = SettleRootFolder(state.RootFolder, sources);
    if (!QDir().mkpath(rootFolder)) {
        ShowMessage(Translate("Fatal: Unable to create root folder %1").arg(rootFolder));
        return 1;
    }
    const QString configFolder = rootFolder + QStringLiteral("config");
    if (!QDir().mkpath(configFolder)) {
        ShowMessage(Translate("Fatal: Unable to create config folder %1").arg(configFolder));
        return 1;
    }

    auto instance =
        CreateInstanceData<TOndalisInstance>(rootFolder, state.Mode, state.IconText, state.InstanceName, iModules);
    TSingleInstanceLock lock(rootFolder, instance->GetInstanceName());
    if (!lock.TryLock()) {
        // A second start of a running playout brings its window to the front and ends.
        if (TSingleInstanceServer::ActivateRunning(MainWindowClassName(rootFolder)))
            return 0;
        ShowMessage(Translate("An instance named \"%1\" is already running on the root folder %2.")
                        .arg(instance->GetInstanceName(), rootFolder));
        return 1;
    }
    // From here what the sound layer lives through is in the system log, module start-up
    // included, until the instance has finalized.
    auto soundLog = std::make_unique<TQtMessageLog>(instance->GetLogger());
    instance->Initialize();
    TCrashReporter crashReporter;
    ConfigureCrashReporter(crashReporter, instance);
    crashReporter.Install();
    // A stop from outside closes the window of the mode as the operator would, without the
    // questions a close asks: the main loop ends, and what follows it is the same shutdown.
    // A dialog's loop that runs before the main loop (a message at start-up) ends too, and so
    // the stop is repeated until the main loop has ended. Once it has, the shutdown runs
    // already: a signal then only waits for it (and a second one ends the process).
    QTimer stopping;
    stopping.setInterval(100);
    QObject::connect(&stopping, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    bool mainLoopEnded = false;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &stopping, [&] {
        mainLoopEnded = true;
        stopping.stop();
    });
    const std::weak_ptr<IInstanceData> signalled = instance;
    const TTerminationSignals termination([signalled, &stopping, &mainLoopEnded](int iSignal) {
        if (const IInstanceDataPtr alive = signalled.lock())
            alive->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                Translate("%1 received: the program closes.").arg(TTerminationSignals::SignalName(iSignal)));
        if (mainLoopEnded)
            return;
        stopping.start();
        QCoreApplication::exit(0);
    });

    QString mode = state.Mode;
    if (mode.isEmpty())
        mode = ChooseDefaultMode(*instance);
    int exitCode = 0;
    if (!RunMainWindowClass(instance, mode, state.ExtraArguments, &exitCode)) {
        const QString message = ModeNotAvailableText(mode);
        instance->GetLogger()->SystemLog(TLogCategory::lcError, message);
        ShowMessage(message);
    }
    instance->Finalize();
    // What the windows wrote at their close (their places) reaches the disk now, not only at
    // the end of a store that something might still hold when the program exits.
    try {
        instance->GetConfig()->Flush();
    } catch (const std::exception& e) {
        ShowMessage(ExceptionMessage(e));
    }
    soundLog.reset();
    // A delivery under way may still hold the instance, which then ends on the dispatcher's
    // thread: the program waits for that dispatcher to stop rather than exit under it.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    end->Wait(cInstanceEndWait);
    return exitCode;
}
