/*
 * Shows the configuration form as the application's window and blocks in the event loop until it
 * ends, then destroys the form before returning, while the instance is still held.
 */
#include "GUI/MainWindow/ConfigMainWindowClass.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"

#include <QApplication>

#include <memory>

void TConfigMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    TGUIContext::Get().SetApplicationTitle(QStringLiteral("VELMAR CORAVEL ") + Translate("Configuration"));
    auto form = std::make_unique<TConfigForm>(iInstance);
    form->setAttribute(Qt::WA_QuitOnClose, true);
    form->show();
    QApplication::exec();
    form.reset();
}
