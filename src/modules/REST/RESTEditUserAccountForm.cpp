/*
 * A modal-style account dialog that closes with accept only when a user name is present and both
 * password fields agree. The caller reads name and password through the getters afterwards; the
 * dialog itself stores nothing.
 */
#include "modules/REST/RESTEditUserAccountForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRESTEditUserAccountForm::TRESTEditUserAccountForm(QWidget* iOwner, bool iNewUser) : QDialog(iOwner) {
    setWindowTitle(iNewUser ? Translate("Add REST User") : Translate("Edit REST User"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout();
    edUserName = new QLineEdit(this);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    // The name can be typed for a new account only. For an existing one the caller has to fill it
    // in with SetUserName.
    edUserName->setEnabled(iNewUser);
    fields->addRow(Translate("User name:"), edUserName);
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    fields->addRow(Translate("Password:"), edPassword);
    edConfirm = new QLineEdit(this);
    edConfirm->setObjectName(QStringLiteral("edConfirm"));
    edConfirm->setEchoMode(QLineEdit::Password);
    fields->addRow(Translate("Confirm password:"), edConfirm);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOk = new QPushButton(Translate("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Starts disabled because the name is still empty. The connection below follows each change of
    // the text, including one made by SetUserName, and that call is what enables OK when an
    // existing account is edited.
    btnOk->setEnabled(false);
    connect(edUserName, &QLineEdit::textChanged, this,
            [this](const QString& iText) { btnOk->setEnabled(!iText.isEmpty()); });
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TRESTEditUserAccountForm::GetUserName() const {
    return edUserName->text();
}

void TRESTEditUserAccountForm::SetUserName(const QString& iValue) {
    edUserName->setText(iValue);
}

QString TRESTEditUserAccountForm::GetPassword() const {
    return edPassword->text();
}

// Checks the name again, whatever the state of the button. On different passwords the dialog stays
// open after the message with its fields untouched, so the user can correct them; the comparison
// is exact, letter case included.
void TRESTEditUserAccountForm::OkClicked() {
    if (edUserName->text().isEmpty())
        return;
    if (edPassword->text() != edConfirm->text()) {
        MessageDlgEx(Translate("Passwords do not match."), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
        return;
    }
    accept();
}
