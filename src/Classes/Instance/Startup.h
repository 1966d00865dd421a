#pragma once

#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/FactoryClass.h"

#include <QStringList>

#include <memory>

// A main window of one run mode, registered by its module in the factory. Its class ID is
// the mode word ("playout", "db", ...).
class IMainWindowClass : public virtual IFactoryClass {
public:
    // Creates the mode's window, runs it and returns when the main loop has ended.
    virtual void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) = 0;
    // The process's exit status that the last Run asks for; most modes have none to tell.
    virtual int GetExitCode() { return 0; }
};
using IMainWindowClassPtr = std::shared_ptr<IMainWindowClass>;

class TCrashReporter;

// The crash reporter as "Ondalis"/"Options" sets it up: "BugReportFile" (the root folder's
// "bugreport.txt"), "AutoSaveBugReport", "AutoSaveBugReportIfNotSent" (both on),
// "FreezeTimeout" in seconds (60), and the enabled section "audio". Not yet installed.
void ConfigureCrashReporter(TCrashReporter& ioReporter, const IInstanceDataPtr& iInstance);

// The translated "Mode "%s" is not available in this version or edition." for the mode.
QString ModeNotAvailableText(const QString& iMode);

// Runs the last registered main-window class whose class ID equals the mode exactly; false
// when there is none. oExitCode, when given, gets the exit status the run asked for.
bool RunMainWindowClass(const IInstanceDataPtr& iInstance, const QString& iMode,
                        const IStringsPtr& iArguments, int* oExitCode = nullptr);

// The mode when the command line names none: "layout" when the configuration has a
// "layout" category and a layout module is loaded, else "playout" with a playout module,
// else "db" with the local database module, else empty.
QString ChooseDefaultMode(TOndalisInstance& iInstance);

// The whole run of the program: command line and local settings, the root and "config"
// folders, the instance with its modules, the main window of the mode, and the shutdown.
// iArguments leaves out the program itself. Returns the process's exit status.
int RunBootstrap(const QStringList& iArguments, const TModuleConstructors& iModules);
