/*
 * Builds the tabbed page area of a database's settings dialog and moves one setting, the custom
 * caption, between the database object and its edit. DoLoad() copies the caption into the field
 * and DoSave() writes it back, both after the base class has done its own part.
 */
#include "DB/GUI/BaseDatabaseConfigForm.h"

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Null when the edited object does not implement IDatabase; DoLoad() and DoSave() then leave the
// caption alone.
IDatabasePtr DatabaseOf(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDatabase>(iObject);
}

} // namespace

TBaseDatabaseConfigForm::TBaseDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    tsAdvanced = new QWidget(pcMain);
    tsAdvanced->setObjectName(QStringLiteral("tsAdvanced"));
    pcMain->addTab(tsAdvanced, Translate("Advanced"));
    auto* advanced = new QVBoxLayout(tsAdvanced);
    auto* gbCustomCaption = new QGroupBox(Translate("Custom Caption"), tsAdvanced);
    auto* caption = new QFormLayout(gbCustomCaption);
    edCustomCaption = new QLineEdit(gbCustomCaption);
    edCustomCaption->setObjectName(QStringLiteral("edCustomCaption"));
    caption->addRow(Translate("Caption:"), edCustomCaption);
    advanced->addWidget(gbCustomCaption);
    // Takes up the height left over, so that the caption group stays at the top of the page.
    advanced->addStretch();
}

void TBaseDatabaseConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    if (const IDatabasePtr database = DatabaseOf(fObject))
        edCustomCaption->setText(database->GetCustomCaption());
}

void TBaseDatabaseConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    if (const IDatabasePtr database = DatabaseOf(fObject))
        database->SetCustomCaption(edCustomCaption->text());
}
