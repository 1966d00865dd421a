/*
 * Builds the settings page of the mail server and moves its values in two stages. The constructor
 * fills the fields from the module, Save copies the fields to the module, and SavePermanently
 * writes the module's values to the configuration. SavePermanently does not look at the fields, so
 * an edit reaches the configuration only if Save ran before it.
 */
#include "modules/SMTP/SMTPConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "modules/SMTP/SMTPModule.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int cMaxPort = 65535;

// The parent widget owns the edit and deletes it. The object name lets findChild and style sheets
// address it.
QLineEdit* NewEdit(QWidget* iParent, const char* iName) {
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromUtf8(iName));
    return edit;
}

} // namespace

QString TSMTPConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("E-Mail")});
}

TSMTPConfigPageForm::TSMTPConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fModule(FindModule<ISMTPModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* form = new QFormLayout();
    layout->addLayout(form);
    edHost = NewEdit(pnlMain, "edHost");
    form->addRow(Translate("SMTP server:"), edHost);
    edPort = NewEdit(pnlMain, "edPort");
    edPort->setMaximumWidth(80);
    form->addRow(Translate("SMTP port:"), edPort);
    edUser = NewEdit(pnlMain, "edUser");
    form->addRow(Translate("User:"), edUser);
    edPassword = NewEdit(pnlMain, "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*", shown in place of the style's own masking character.
    edPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    form->addRow(Translate("Password:"), edPassword);
    edSenderAddress = NewEdit(pnlMain, "edSenderAddress");
    form->addRow(Translate("Sender address:"), edSenderAddress);
    cbAllowUnencryptedLogin =
        new QCheckBox(Translate("Allow the login over a connection without encryption"), pnlMain);
    cbAllowUnencryptedLogin->setObjectName(QStringLiteral("cbAllowUnencryptedLogin"));
    form->addRow(QString(), cbAllowUnencryptedLogin);
    // The stretch takes up the spare height, so the rows stay together at the top.
    layout->addStretch(1);

    edHost->setText(fModule->GetHost());
    edPort->setText(QString::number(fModule->GetPort()));
    edUser->setText(fModule->GetUser());
    edPassword->setText(fModule->GetPassword());
    edSenderAddress->setText(fModule->GetSenderAddress());
    cbAllowUnencryptedLogin->setChecked(fModule->GetAllowUnencryptedLogin());
}

void TSMTPConfigPageForm::Save() {
    // Host and sender address lose blanks at their ends; user and password are taken exactly as
    // typed, since a blank may belong to them.
    fModule->SetHost(edHost->text().trimmed());
    // With 70000 the last test fails and SetPort is skipped; 65535 still passes.
    if (const std::optional<int> port = WholeNumber(edPort->text()); port && *port > 0 && *port <= cMaxPort)
        fModule->SetPort(*port);
    fModule->SetUser(edUser->text());
    fModule->SetPassword(edPassword->text());
    fModule->SetSenderAddress(edSenderAddress->text().trimmed());
    fModule->SetAllowUnencryptedLogin(cbAllowUnencryptedLogin->isChecked());
}

// Section and key names must stay equal to those that TSMTPModule::Initialize reads, or the values
// are lost at the next start.
void TSMTPConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    config.WriteString(cMainCategory, cSMTPSection, QStringLiteral("Host"), fModule->GetHost());
    config.WriteInteger(cMainCategory, cSMTPSection, QStringLiteral("Port"), fModule->GetPort());
    config.WriteString(cMainCategory, cSMTPSection, QStringLiteral("User"), fModule->GetUser());
    // WritePassword is the counterpart of the ReadPassword in the module; the two must be changed
    // together.
    config.WritePassword(cMainCategory, cSMTPSection, QStringLiteral("Password"), fModule->GetPassword());
    config.WriteString(cMainCategory, cSMTPSection, QStringLiteral("SenderAddress"),
                       fModule->GetSenderAddress());
    config.WriteOnOff(cMainCategory, cSMTPSection, QStringLiteral("AllowUnencryptedLogin"),
                      fModule->GetAllowUnencryptedLogin());
}
