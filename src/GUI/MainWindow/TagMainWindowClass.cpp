/*
 * Runs the file tagger as a program mode of its own: it connects the databases, shows the form
 * maximized and stays in the Qt event loop until the application quits.
 */
#include "GUI/MainWindow/TagMainWindowClass.h"

#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/MainWindow/TagFilesForm.h"

#include <QApplication>

#include <memory>

void TTagMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    if (iInstance->GetOptions().Contains(TGlobalOption::goRemotesForTagging))
        iInstance->GetRemoteController()->SetActive(true);
    iInstance->GetDatabases()->ConnectAllSync();
    TGUIContext::Get().SetApplicationTitle(QStringLiteral("VELMAR CORAVEL ") + Translate("File Tagger"));
    auto form = std::make_unique<TTagFilesForm>(iInstance);
    // Closing the form ends the event loop below, which lets Run return.
    form->setAttribute(Qt::WA_QuitOnClose, true);
    form->showMaximized();
    QApplication::exec();
    form.reset();
}
