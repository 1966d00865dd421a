/*
 * Adds a page with a file name edit and a browse button to the base database dialog. DoLoad copies
 * the name from the database into the edit and DoSave writes it back, so browsing changes the text
 * alone. The database is reached by casting fObject to IScriptDatabase; for an object without that
 * interface, the edit is not filled and no name is written.
 */
#include "modules/Scripting/ScriptDatabaseConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TScriptDatabaseConfigForm::TScriptDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* settings = new QWidget(pcMain);
    settings->setObjectName(QStringLiteral("tsSettings"));
    // Inserted before the tabs that the base class made, so the index 0 selected next is this
    // page.
    pcMain->insertTab(0, settings, Translate("Settings"));
    pcMain->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(settings);
    auto* gbFilename = new QGroupBox(Translate("Script Filename"), settings);
    auto* row = new QHBoxLayout(gbFilename);
    edFilename = new QLineEdit(gbFilename);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    btnSelectDir = new QPushButton(QStringLiteral("..."), gbFilename);
    btnSelectDir->setObjectName(QStringLiteral("btnSelectDir"));
    btnSelectDir->setFixedWidth(28);
    row->addWidget(edFilename);
    row->addWidget(btnSelectDir);
    layout->addWidget(gbFilename);
    layout->addStretch();
    // The form is the connection's context object, so Qt drops the connection with the form and
    // the captured pointer is not used afterwards.
    connect(btnSelectDir, &QPushButton::clicked, this, [this] {
        QFileDialog* dialog = NewFileDialog(this, "odSelect", Translate("Select File"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilters({QStringLiteral("Ondalis Scripts (*.kxs)"), QStringLiteral("All Files (*)")});
        // It starts in the file typed into the edit.
        if (!edFilename->text().isEmpty())
            dialog->selectFile(edFilename->text());
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            edFilename->setText(dialog->selectedFiles().constFirst());
        // A dialog is made for each click; without the delete they would pile up while the form is
        // open.
        delete dialog;
    });
}

void TScriptDatabaseConfigForm::DoLoad() {
    TBaseDatabaseConfigForm::DoLoad();
    if (const auto database = std::dynamic_pointer_cast<IScriptDatabase>(fObject))
        edFilename->setText(database->GetFilename());
}

void TScriptDatabaseConfigForm::DoSave() {
    TBaseDatabaseConfigForm::DoSave();
    if (const auto database = std::dynamic_pointer_cast<IScriptDatabase>(fObject))
        database->SetFilename(edFilename->text());
}
