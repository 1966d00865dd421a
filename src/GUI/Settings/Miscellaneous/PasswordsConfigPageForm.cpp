/*
 * Shows two password edits and writes a password only when its edit was changed. The modified flag
 * of each edit is what tells a typed text from the placeholder: the constructor clears it, typing
 * sets it, and SavePassword reads it and clears it again. The page writes in Save itself and has
 * no SavePermanently of its own.
 */
#include "GUI/Settings/Miscellaneous/PasswordsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/GuardPassword.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Stands in for a stored password, which the page cannot show: the store has only its hash.
const QString cStoredPlaceholder = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

} // namespace

QString TPasswordsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Passwords")});
}

TPasswordsConfigPageForm::TPasswordsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* group = new QGroupBox(Translate("Passwords"), pnlMain);
    auto* inner = new QVBoxLayout(group);
    auto* note =
        new QLabel(Translate("The passwords are stored in the configuration file \"passwords.ini\". "
                             "Write-protecting this file improves the security of your installation."),
                   group);
    note->setWordWrap(true);
    inner->addWidget(note);
    auto* form = new QFormLayout();
    IConfiguration& config = *fInstance->GetConfig();
    const auto newEdit = [&](const char* iName, const QString& iKey) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(iName));
        edit->setEchoMode(QLineEdit::Password);
        // Only whether something is stored matters here; the stored text itself is not put into
        // the edit.
        if (!ReadGuardPassword(config, iKey).isEmpty())
            edit->setText(cStoredPlaceholder);
        // The flag must be off when the page opens. A placeholder that counted as modified would
        // be written as the new password at the next Save.
        edit->setModified(false);
        return edit;
    };
    edConfigPassword = newEdit("edConfigPassword", cConfigPasswordKey);
    edShutdownPassword = newEdit("edShutdownPassword", cShutdownPasswordKey);
    form->addRow(Translate("Configuration password:"), edConfigPassword);
    form->addRow(Translate("Shutdown password:"), edShutdownPassword);
    inner->addLayout(form);
    layout->addWidget(group);
    layout->addStretch(1);
}

// A changed edit passes its text on, and an empty text is passed on as well, which is how a guard
// is removed. An unchanged edit never hands its text over, so the placeholder is not taken for a
// password; the stored entry goes to UpgradeGuardPassword instead.
void TPasswordsConfigPageForm::SavePassword(QLineEdit* iEdit, const QString& iKey) {
    IConfiguration& config = *fInstance->GetConfig();
    if (iEdit->isModified())
        WriteGuardPassword(config, iKey, iEdit->text());
    else
        UpgradeGuardPassword(config, iKey);
    // A second Save (Apply, then OK) must not hash the same text again.
    iEdit->setModified(false);
}

// The two edits are handled apart from each other, so changing one leaves the other on its
// unchanged path.
void TPasswordsConfigPageForm::Save() {
    SavePassword(edConfigPassword, cConfigPasswordKey);
    SavePassword(edShutdownPassword, cShutdownPasswordKey);
}
