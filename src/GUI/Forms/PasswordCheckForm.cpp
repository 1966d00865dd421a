/*
 * Asks for a password in a modal loop and slows repeated guessing. CheckPassword builds a new form
 * for each attempt, passing the wait that LockSecondsAfter derives from the wrong entries so far;
 * the form counts it down with a one-second timer and enables its OK button through UpdateLock.
 * The entry is verified in CheckPassword after the form is accepted, not in the form.
 */
#include "GUI/Forms/PasswordCheckForm.h"

#include "Classes/Config/GuardPassword.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int cClientWidth = 366;
constexpr int cClientHeight = 70;
constexpr int cFreeFailures = 2;
constexpr int cMaxLockSeconds = 30;

} // namespace

TPasswordCheckForm::TPasswordCheckForm(int iLockSeconds, QWidget* iParent)
    : QDialog(iParent), fLockTimer(new QTimer(this)), fLockSeconds(iLockSeconds) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Translate("Enter Password"));
    Label2 = new QLabel(Translate("Password:"), this);
    edPassword = new QLineEdit(this);
    edPassword->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(edPassword);
    btnOk = new QPushButton(Translate("OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout();
    line->addWidget(Label2);
    line->addWidget(edPassword, 1);
    layout->addLayout(line);
    auto* pnlButtons = new QHBoxLayout();
    pnlButtons->addStretch(1);
    pnlButtons->addWidget(btnOk);
    pnlButtons->addWidget(btnCancel);
    layout->addLayout(pnlButtons);
    resize(cClientWidth, std::max(cClientHeight, layout->sizeHint().height()));
    edPassword->setFocus();

    fLockTimer->setInterval(1000);
    connect(fLockTimer, &QTimer::timeout, this, [this] {
        --fLockSeconds;
        UpdateLock();
    });
    // UpdateLock stops the timer when no wait is left, so the start has to come after it and only
    // for a positive count.
    UpdateLock();
    if (fLockSeconds > 0)
        fLockTimer->start();
}

void TPasswordCheckForm::UpdateLock() {
    if (fLockSeconds > 0) {
        // Disabling the default button also blocks Enter in the password field, not just the
        // mouse.
        btnOk->setEnabled(false);
        btnOk->setText(Translate("OK (%1)").arg(fLockSeconds));
        return;
    }
    fLockTimer->stop();
    btnOk->setEnabled(true);
    btnOk->setText(Translate("OK"));
}

int TPasswordCheckForm::LockSecondsAfter(int iFailures) {
    if (iFailures <= cFreeFailures)
        return 0;
    // Three failures give 1 << 0 = 1 second, four give 2, seven give 16; from eight on the shift
    // stays at 5 and 32 is cut to 30.
    const int doublings = std::min(iFailures - cFreeFailures - 1, 5);
    return std::min(1 << doublings, cMaxLockSeconds);
}

bool TPasswordCheckForm::CheckPassword(const QString& iPassword) {
    if (iPassword.isEmpty())
        return true;
    for (int failures = 0;; ++failures) {
        const auto form = std::make_unique<TPasswordCheckForm>(LockSecondsAfter(failures));
        if (form->exec() != QDialog::Accepted)
            return false;
        if (VerifyGuardPassword(form->edPassword->text(), iPassword))
            return true;
        // The next form is built only after this message is dismissed, so its wait does not run
        // down behind the message.
        MessageDlgEx(Translate("Invalid password. Try again."), TMsgDlgType::mtError, Translate("Error"), 0,
                     0, {Translate("OK")});
    }
}
