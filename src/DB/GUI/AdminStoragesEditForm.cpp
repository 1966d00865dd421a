/*
 * Edits one storage object in memory. The constructor builds the fields, fills them from the
 * object and locks them according to the user's level. OK copies the three database fields back
 * through Apply before the dialog closes, while Cancel leaves the object as it was. The redirect
 * and backup fields are for display only, and the caller fills them through the two setters.
 * UpdateOk keeps OK disabled as long as there is no default location.
 */
#include "DB/GUI/AdminStoragesEditForm.h"

#include "Classes/Routines/Translation.h"
#include "DB/Access/DBUserLevel.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

TAdminStoragesEditForm::TAdminStoragesEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               IDBConnectionPtr iDatabase, IPersistentObjectPtr iStorage)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), edName(new QLineEdit(this)),
      edDescription(new QLineEdit(this)), edDefaultLocation(new QLineEdit(this)),
      btnDefaultLocation(new QPushButton(QStringLiteral("..."), this)),
      edOverrideLocation(new QLineEdit(this)), edBackupLocation(new QLineEdit(this)), btnOk(nullptr),
      fStorage(std::move(iStorage)) {
    setWindowTitle(Translate("Edit Storage"));
    auto* location = new QHBoxLayout;
    location->addWidget(edDefaultLocation, 1);
    location->addWidget(btnDefaultLocation);
    auto* form = new QFormLayout;
    form->addRow(Translate("Name:"), edName);
    form->addRow(Translate("Description:"), edDescription);
    form->addRow(Translate("Default location:"), location);
    form->addRow(Translate("Redirect to:"), edOverrideLocation);
    form->addRow(Translate("Backup location:"), edBackupLocation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    QPushButton* cancel = nullptr;
    // Has to come before the signals are connected and before UpdateOk runs, because btnOk is null
    // until this call sets it.
    AddOkCancelButtons(*layout, btnOk, cancel);

    // Filled before the signals are connected, so these texts do not trigger UpdateOk; the call
    // near the end of the constructor sets the first state of OK.
    edName->setText(fStorage->FindString(QStringLiteral("Name"), QString()));
    edDescription->setText(fStorage->FindString(QStringLiteral("Description"), QString()));
    edDefaultLocation->setText(fStorage->FindString(QStringLiteral("DefaultLocation"), QString()));
    // This computer's own settings of the storage, made in the connection's dialog.
    edOverrideLocation->setEnabled(false);
    edBackupLocation->setEnabled(false);
    // Below administrator level the fields can be read but not edited, and the folder button is
    // locked with them.
    const bool writable = fDatabase->GetUserLevel() == TDBUserLevel::ulAdmin;
    for (QWidget* control :
         std::initializer_list<QWidget*>{edName, edDescription, edDefaultLocation, btnDefaultLocation})
        control->setEnabled(writable);
    for (QLineEdit* edit : {edDefaultLocation, edOverrideLocation, edBackupLocation})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    connect(btnDefaultLocation, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, Translate("Default location"),
                           QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // The dialog starts on the desktop unless a location is already entered, in which case it
        // opens there.
        if (!edDefaultLocation->text().isEmpty())
            dialog.setDirectory(edDefaultLocation->text());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            FolderChosen(dialog.selectedFiles().constFirst());
    });
    // Apply runs before accept, so a caller that sees exec() return Accepted finds the new values
    // already in the storage object.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateOk();
    resize(520, 240);
}

// The field is disabled for the user, but setText still works on it, so the caller can show the
// value of this computer here.
void TAdminStoragesEditForm::SetOverrideLocation(const QString& iValue) {
    edOverrideLocation->setText(iValue);
}

void TAdminStoragesEditForm::SetBackupLocation(const QString& iValue) {
    edBackupLocation->setText(iValue);
}

// The location is shown with the separators of the platform, while the name is taken from the path
// as Qt delivered it. On Windows "D:/Music/Jingles" gives the location "D:\Music\Jingles" and the
// name "Jingles". A name already entered is kept.
void TAdminStoragesEditForm::FolderChosen(const QString& iFolder) {
    const QString folder = QDir::toNativeSeparators(iFolder);
    edDefaultLocation->setText(folder);
    if (edName->text().isEmpty())
        edName->setText(QDir(iFolder).dirName());
}

// Writes only into the object that was passed in; sending it to the database is not done here.
void TAdminStoragesEditForm::Apply() {
    fStorage->SetString(QStringLiteral("Name"), edName->text());
    fStorage->SetString(QStringLiteral("Description"), edDescription->text());
    fStorage->SetString(QStringLiteral("DefaultLocation"), edDefaultLocation->text());
}

void TAdminStoragesEditForm::UpdateOk() {
    btnOk->setEnabled(!edDefaultLocation->text().isEmpty());
}
