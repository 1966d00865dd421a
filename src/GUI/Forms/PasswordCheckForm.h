#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The prompt for the password that guards an action of the operator (closing the program,
// opening the configuration).
class TPasswordCheckForm final : public QDialog {
public:
    // iLockSeconds: OK stays disabled for that long after the prompt opens.
    explicit TPasswordCheckForm(int iLockSeconds = 0, QWidget* iParent = nullptr);

    // True when the password that iPassword holds (ReadGuardPassword: a hash, or an older
    // store's text) was entered; false on Cancel. An empty password passes without a
    // prompt. A wrong entry says "Invalid password. Try again." and asks again; from the
    // third wrong entry on, each new prompt takes its OK only after a wait that doubles up to
    // 30 seconds, so that guessing is slow. The comparison takes the same time wherever the
    // texts differ.
    static bool CheckPassword(const QString& iPassword);
    // The wait before the prompt after iFailures wrong entries, in seconds.
    static int LockSecondsAfter(int iFailures);

    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QPushButton* GetOkButton() const { return btnOk; }
    QPushButton* GetCancelButton() const { return btnCancel; }

private:
    void UpdateLock();

    QLabel* Label2;
    QLineEdit* edPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QTimer* fLockTimer;
    int fLockSeconds;
};
