#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "DB/Access/DBConnection.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Database Login": the user picks one of the offered connections and, for a connection to a
// database server of its own (PostgreSQL, SQL Server), types the login.
class TDBLoginForm : public QDialog {
public:
    TDBLoginForm(QWidget* iOwner, std::vector<IDBConnectionPtr> iDatabases, IInstanceDataPtr iInstance);

    int GetSelectedIndex() const;
    QString GetUser() const;
    QString GetPassword() const;

    QListWidget* lbDatabases;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void DatabaseSelected();

    IInstanceDataPtr fInstance;
    std::vector<IDBConnectionPtr> fDatabases;
};
