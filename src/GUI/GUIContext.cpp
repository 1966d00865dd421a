/*
 * Keeps the shared GUI state as a named direct child of the application object, made on first use
 * and destroyed with the application.
 */
#include "GUI/GUIContext.h"

#include "Classes/Object/Exceptions.h"

#include <QCoreApplication>
#include <QThread>

namespace {

const QString cContextName = QStringLiteral("OndalisGUIContext");

} // namespace

TGUIContext::TGUIContext(QObject* iApplication)
    : QObject(iApplication), fStore(QCoreApplication::applicationDirPath()) {
    setObjectName(cContextName);
}

TGUIContext& TGUIContext::Get() {
    QCoreApplication* application = QCoreApplication::instance();
    Check(application && QThread::currentThread() == application->thread(),
          "The GUI is used on the GUI thread of a running application");
    // Searched for at each call and not held in a static, so no pointer outlives the application.
    if (auto* context = application->findChild<TGUIContext*>(cContextName, Qt::FindDirectChildrenOnly))
        return *context;
    return *new TGUIContext(application);
}
