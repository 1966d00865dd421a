/*
 * Shows the instance's databases in the inherited object list and adds a toolbar action that tests
 * the focused connection. The action calls TestFocusedDatabase, which restores the connection's
 * earlier state and passes a failure on, and the action's handler turns that failure into an error
 * box. SavePermanently writes the whole list to the configuration.
 */
#include "GUI/Settings/Databases/DatabasesConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PNGStore.h"

#include <QAction>
#include <QToolBar>

QString TDatabasesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Databases")});
}

TDatabasesConfigPageForm::TDatabasesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
    fConfigObjectList = fInstance->GetDatabases();
    tbToolbar->addSeparator();
    const IPngImagePtr image =
        TGUIContext::Get().Store().GetPNG(QStringLiteral("nuvola__16x16__actions__misc"), 16);
    // A missing image gives an empty icon, and the action keeps its caption.
    acTest = tbToolbar->addAction(image ? QIcon(QPixmap::fromImage(image->GetImage())) : QIcon(),
                                  Translate("Test"));
    acTest->setObjectName(QStringLiteral("acTest"));
    connect(acTest, &QAction::triggered, this, [this] {
        // Exceptions have to stop here, because Qt does not support letting them escape from a
        // slot into its event loop.
        try {
            TestFocusedDatabase();
        } catch (const Exception& e) {
            MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
        } catch (const std::exception& e) {
            MessageDlgEx(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                         {Translate("OK")});
        }
    });
}

void TDatabasesConfigPageForm::UpdateActions() {
    TConfigObjectListConfigPageForm::UpdateActions();
    acTest->setEnabled(fTreeView && fTreeView->GetList() && fTreeView->FocusedNode());
}

void TDatabasesConfigPageForm::TestFocusedDatabase() {
    if (!fTreeView)
        return;
    // The cast gives null both when no item is focused and when the item is not a database. The
    // test then ends without a message.
    const auto database = std::dynamic_pointer_cast<IDatabase>(fTreeView->FocusedListItem());
    if (!database)
        return;
    // A test must not take a database off the air that was connected for the program.
    const bool wasActive = database->GetActive();
    try {
        // A failed connection shows itself as an exception, so the success message is reached only
        // when this call returns.
        database->SetActiveSync();
        MessageDlgEx(Translate("Database connection OK!"), TMsgDlgType::mtCustom, QString(), 0, 0,
                     {Translate("OK")});
    } catch (...) {
        // The state is put back before the rethrow, so the database is already inactive again when
        // the caller shows the error.
        if (!wasActive)
            database->SetActive(false);
        throw;
    }
    if (!wasActive)
        database->SetActive(false);
}

void TDatabasesConfigPageForm::SavePermanently() {
    fInstance->GetConfig()->WriteMultiSectionValues(QStringLiteral("database"), QStringLiteral("Database"),
                                                    fConfigObjectList->GetConfig());
}
