/*
 * Wraps one hour template, handed in by the caller, in a dialog with a general page and an
 * embedded item editor. The constructor builds the widgets first and then fills them from the
 * template, so the fields exist before their values are set. Nothing here talks to the server:
 * accepting the dialog only means that the object holds the new values, and storing it is up to
 * the code that ran the dialog.
 */
#include "DB/GUI/Templates/DBAdminTemplateEditForm.h"

#include "Classes/Routines/Translation.h"
#include "DB/GUI/Templates/DBTemplateTreeView.h"
#include "DB/GUI/Templates/EditDBTemplateForm.h"
#include "GUI/Forms/MessageDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDBAdminTemplateEditForm::TDBAdminTemplateEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   IDBConnectionPtr iDatabase, bool iIsNew,
                                                   IDBTemplatePtr iTemplate)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fTemplate(std::move(iTemplate)), fIsNew(iIsNew) {
    setWindowTitle(Translate("Edit Hour Template"));
    resize(958, 607);
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    layout->addWidget(pcPages, 1);
    auto* general = new QWidget(pcPages);
    auto* form = new QFormLayout(general);
    edName = new QLineEdit(general);
    edName->setObjectName(QStringLiteral("edName"));
    edDescription = new QPlainTextEdit(general);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    form->addRow(Translate("Name:"), edName);
    form->addRow(Translate("Description:"), edDescription);
    pcPages->addTab(general, Translate("General"));
    auto* items = new QWidget(pcPages);
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    fEditForm = CreateInstanceForm<TEditDBTemplateForm>(items, fInstance, fDatabase);
    // Plain widget flags make the form part of the page; with window flags it would open as a
    // window of its own.
    fEditForm->setWindowFlags(Qt::Widget);
    itemsLayout->addWidget(fEditForm);
    pcPages->addTab(items, Translate("Items"));
    AddOkCancelButtons(*layout, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    fEditForm->SetList(fTemplate);
    edName->setText(fTemplate->GetName());
    edDescription->setPlainText(fTemplate->GetDescription());
    if (!fTemplate->GetName().isEmpty())
        setWindowTitle(
            Translate("Edit Hour Template - %s").replace(QStringLiteral("%s"), fTemplate->GetName()));
    // Below manager level the dialog still opens, but name and description are locked and OK is
    // disabled.
    const bool manager = fDatabase->GetUserLevel() >= TDBUserLevel::ulManager;
    btnOk->setEnabled(manager);
    edName->setEnabled(manager);
    edDescription->setEnabled(manager);
    // A new template starts on the general page (0) to be named, an existing one on its items (1).
    pcPages->setCurrentIndex(fIsNew ? 0 : 1);
}

void TDBAdminTemplateEditForm::OkClicked() {
    // This method is public, so it checks the level itself and does not rely on the disabled
    // button.
    if (fDatabase->GetUserLevel() < TDBUserLevel::ulManager)
        return;
    // An open cell editor writes its value first.
    if (QWidget* focused =
            fEditForm->GetTemplateView()->indexWidget(fEditForm->GetTemplateView()->currentIndex()))
        focused->clearFocus();
    // The name is checked before either setter runs, so a refusal leaves the template's name and
    // description as they were and the dialog open.
    if (edName->text().isEmpty()) {
        MessageDlgEx(Translate("You must enter a name."), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
        return;
    }
    fTemplate->SetName(edName->text());
    fTemplate->SetDescription(edDescription->toPlainText());
    accept();
}
