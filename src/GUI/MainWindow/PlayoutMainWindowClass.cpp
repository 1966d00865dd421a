/*
 * Takes a playout start from the single-instance check to the end of the event loop. Run returns
 * at once if a start with the same name could be activated; otherwise it listens for later starts,
 * sets title and icon, may put up the splash, brings up logging, remote control and databases, and
 * only then asks the subclass for its window. The server's callback shares a guarded pointer to
 * that window, so an activation may also arrive while there is none.
 */
#include "GUI/MainWindow/PlayoutMainWindowClass.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/SingleInstanceServer.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/MainWindow/SplashForm.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPointer>

namespace {

const QString cProductTitle = QStringLiteral("VELMAR CORAVEL");

void BringToFront(QWidget* iWindow) {
    if (!iWindow)
        return;
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    iWindow->setWindowState((iWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    iWindow->show();
    iWindow->raise();
    iWindow->activateWindow();
}

} // namespace

void TBasePlayoutMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    const IInstanceDataPtr& instance = iInstance;
    const auto ondalis = std::dynamic_pointer_cast<TOndalisInstance>(instance);
    const QString name = MainWindowClassName(instance->GetRootFolder());
    if (TSingleInstanceServer::ActivateRunning(name))
        return;
    // Declared before the server, whose callback holds a reference to it: locals are destroyed in
    // reverse order, so the callback goes first.
    QPointer<QWidget> mainWindow;
    TSingleInstanceServer server([&mainWindow] { BringToFront(mainWindow); });
    if (!server.Listen(name))
        instance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            Translate("A second start on this root folder cannot find this one (%1).").arg(name));

    const QString instanceName = ondalis ? ondalis->GetInstanceName() : QString();
    TGUIContext::Get().SetApplicationTitle(instanceName.isEmpty() ? cProductTitle : instanceName);
    const QString iconFile = instance->GetConfig()->ReadString(
        QStringLiteral("gui"), QStringLiteral("Instance"), QStringLiteral("Icon"), QString());
    if (!iconFile.isEmpty()) {
        // QIcon reports no error for a file it cannot load, so a reader tests it first; an
        // unreadable icon ends the start with an exception.
        QImageReader reader(iconFile);
        if (!reader.canRead())
            throw Exception(Translate("Cannot load the icon %1: %2").arg(iconFile, reader.errorString()));
        QApplication::setWindowIcon(QIcon(iconFile));
    }
    const QString iconText = ondalis ? ondalis->GetIconText() : QString();
    QPointer<TSplashForm> splash;
    // An instance with an icon text gets no splash, even with the option set.
    if (iconText.isEmpty() && instance->GetOptions().Contains(TGlobalOption::goSplashScreen))
        splash = TSplashForm::Splash(instance);

    instance->GetLogger()->GetLogInterfaces()->SetActive(true);
    instance->GetRemoteController()->SetActive(true);
    instance->GetDatabases()->ConnectAllSync();

    std::unique_ptr<QWidget> form = DoCreateForm(instance);
    mainWindow = form.get();
    form->setAttribute(Qt::WA_QuitOnClose, true);
    form->show();
    QApplication::exec();
    // The guard would clear itself only once destruction reaches the QWidget part; clearing it by
    // hand keeps the callback off a half-destroyed window.
    mainWindow = nullptr;
    // A splash still up (a close within its first seconds) holds the instance: it goes with the window.
    delete splash.data();
    form.reset();
}
