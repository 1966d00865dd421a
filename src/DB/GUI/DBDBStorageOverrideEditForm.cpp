/*
 * Shows one storage's name, description and default location as fixed text and lets the user type
 * or browse for two folders, a redirection and a backup location. The storage object is read once,
 * in the constructor, and nothing is written back to it. The two editable values go in through the
 * setters and come out through the getters. Both browse buttons work through SelectFolder and
 * differ only in the field they fill, the title and the folders they offer as a start.
 */
#include "DB/GUI/DBDBStorageOverrideEditForm.h"

#include "Classes/Routines/Translation.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

TDBDBStorageOverrideEditForm::TDBDBStorageOverrideEditForm(QWidget* iOwner,
                                                           const IPersistentObjectPtr& iStorage)
    : QDialog(iOwner) {
    setWindowTitle(Translate("Edit Storage"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // A null iStorage leaves the three fields empty, so the dialog also opens without a storage.
    const auto fixed = [&](const QString& iCaption, const QString& iKey) {
        auto* edit = new QLineEdit(iStorage ? iStorage->FindString(iKey, QString()) : QString(), this);
        edit->setReadOnly(true);
        edit->setEnabled(false);
        form->addRow(iCaption, edit);
        return edit;
    };
    edName = fixed(Translate("Name:"), QStringLiteral("Name"));
    edDescription = fixed(Translate("Description:"), QStringLiteral("Description"));
    edDefaultLocation = fixed(Translate("Default location:"), QStringLiteral("DefaultLocation"));
    // The edit goes straight into the member passed as oEdit; the click handlers connected below
    // depend on these members being set.
    const auto chooser = [&](const QString& iCaption, QLineEdit*& oEdit) {
        auto* row = new QHBoxLayout;
        oEdit = new QLineEdit(this);
        auto* button = new QPushButton(QStringLiteral("..."), this);
        button->setFixedWidth(32);
        row->addWidget(oEdit);
        row->addWidget(button);
        form->addRow(iCaption, row);
        return button;
    };
    QPushButton* override = chooser(Translate("Redirect to:"), edOverrideLocation);
    QPushButton* backup = chooser(Translate("Backup location:"), edBackupLocation);
    // The lists are built at the click, so text typed since the dialog opened counts. With an
    // empty redirection and a default location of D:/Audio, browsing starts in D:/Audio.
    connect(override, &QPushButton::clicked, this, [this] {
        SelectFolder(edOverrideLocation, Translate("Local folder"),
                     {edOverrideLocation->text(), edDefaultLocation->text()});
    });
    connect(backup, &QPushButton::clicked, this, [this] {
        SelectFolder(edBackupLocation, Translate("Backup location"),
                     {edBackupLocation->text(), edOverrideLocation->text(), edDefaultLocation->text()});
    });
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, sizeHint().height());
}

// The first non-empty entry of iStarts wins, so callers list them from most to least specific; the
// desktop is used when all are empty.
void TDBDBStorageOverrideEditForm::SelectFolder(QLineEdit* iEdit, const QString& iTitle,
                                                const QStringList& iStarts) {
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    for (const QString& candidate : iStarts)
        if (!candidate.isEmpty()) {
            start = candidate;
            break;
        }
    // A cancelled dialog returns an empty string, and the field then keeps its text.
    const QString chosen = QFileDialog::getExistingDirectory(this, iTitle, start);
    if (!chosen.isEmpty())
        iEdit->setText(chosen);
}

void TDBDBStorageOverrideEditForm::SetOverrideLocation(const QString& iValue) {
    edOverrideLocation->setText(iValue);
}

QString TDBDBStorageOverrideEditForm::GetOverrideLocation() const {
    return edOverrideLocation->text();
}

void TDBDBStorageOverrideEditForm::SetBackupLocation(const QString& iValue) {
    edBackupLocation->setText(iValue);
}

QString TDBDBStorageOverrideEditForm::GetBackupLocation() const {
    return edBackupLocation->text();
}
