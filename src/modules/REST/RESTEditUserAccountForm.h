#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The small dialog of one account of the REST server: a new account's name and password,
// or a new password for an account whose name stays. It hands the password on only to be
// hashed; OK is refused while the two password fields differ.
class TRESTEditUserAccountForm : public QDialog {
public:
    TRESTEditUserAccountForm(QWidget* iOwner, bool iNewUser);

    QString GetUserName() const;
    void SetUserName(const QString& iValue);
    QString GetPassword() const;

    QLineEdit* GetUserNameEdit() const { return edUserName; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }
    QLineEdit* GetConfirmEdit() const { return edConfirm; }
    QPushButton* GetOkButton() const { return btnOk; }
    QPushButton* GetCancelButton() const { return btnCancel; }

private:
    void OkClicked();

    QLineEdit* edUserName;
    QLineEdit* edPassword;
    QLineEdit* edConfirm;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
