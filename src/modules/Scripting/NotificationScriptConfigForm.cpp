/*
 * Lets the user choose the file of one background script, either in the form or, before the form
 * exists, through PreConfigureObject. Both ways use the same file dialog. The form works on a copy
 * of the name in its edit field: DoLoad fills it, and the script sees a change only in DoSave.
 */
#include "modules/Scripting/NotificationScriptConfigForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/FileData/FileFilters.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Settings/Actions/EditActionListForm.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The open dialog of script files, in the run-script folder unless a file is given; empty
// when the user cancels.
QString ChooseScriptFile(QWidget* iParent, const IInstanceDataPtr& iInstance, const QString& iCurrent) {
    QFileDialog* dialog = NewFileDialog(iParent, "odFilename");
    // Set before selectFile, which can then move the dialog to the folder of the current file.
    dialog->setDirectory(GetDefaultDirectory(iInstance->GetConfig(), TDefaultDirectory::ddRunScript,
                                             iInstance->GetRootFolder()));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(NameFiltersOf(ScriptFileFilter()));
    if (!iCurrent.isEmpty())
        dialog->selectFile(iCurrent);
    QString chosen;
    // The list is tested as well because constFirst must not be called on an empty one.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    // Deleted by hand: with a null parent nothing else would free the dialog, and with a form as
    // parent one would pile up per click until the form closes.
    delete dialog;
    return chosen;
}

} // namespace

TNotificationScriptConfigForm::TNotificationScriptConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, void* iData,
                                                             IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Notification Script"));
    // The layouts and widgets made here get Qt parents, which delete them with the form.
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    pages->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pages);
    auto* general = new QWidget(pages);
    pages->addTab(general, Translate("General"));
    auto* generalLayout = new QVBoxLayout(general);
    auto* gbFilename = new QGroupBox(Translate("Filename"), general);
    auto* row = new QHBoxLayout(gbFilename);
    edFilename = new QLineEdit(gbFilename);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    btnSelectFile = new QPushButton(QStringLiteral("..."), gbFilename);
    btnSelectFile->setObjectName(QStringLiteral("btnSelectFile"));
    btnSelectFile->setFixedWidth(28);
    row->addWidget(edFilename);
    row->addWidget(btnSelectFile);
    generalLayout->addWidget(gbFilename);
    generalLayout->addStretch();
    // With the form as context object, the connection ends when the form is destroyed.
    connect(btnSelectFile, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseScriptFile(this, fInstance, edFilename->text());
        // Cancelling keeps the text that was there.
        if (!chosen.isEmpty())
            edFilename->setText(chosen);
    });
}

bool TNotificationScriptConfigForm::PreConfigureObject(const IInstanceDataPtr& iInstance,
                                                       const IInterfacePtr& iObject, void*) {
    const auto script = std::dynamic_pointer_cast<INotificationScript>(iObject);
    // An object of another kind needs no file, so it is let through without a question.
    if (!script)
        return true;
    // No form exists yet in this static method, hence no parent and no current file.
    const QString chosen = ChooseScriptFile(nullptr, iInstance, QString());
    if (chosen.isEmpty())
        return false;
    script->SetFilename(chosen);
    return true;
}

void TNotificationScriptConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    if (const auto script = std::dynamic_pointer_cast<INotificationScript>(fObject))
        edFilename->setText(script->GetFilename());
}

void TNotificationScriptConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // The text is stored as typed. An empty name is noticed only when the script loads, which then
    // logs an error.
    if (const auto script = std::dynamic_pointer_cast<INotificationScript>(fObject))
        script->SetFilename(edFilename->text());
}
