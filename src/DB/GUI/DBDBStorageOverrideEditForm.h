#pragma once

#include "Classes/Storage/PersistentStorage.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Edit Storage": where one storage of the database is found on this computer (its
// redirection) and where its files are backed up.
class TDBDBStorageOverrideEditForm : public QDialog {
public:
    TDBDBStorageOverrideEditForm(QWidget* iOwner, const IPersistentObjectPtr& iStorage);

    void SetOverrideLocation(const QString& iValue);
    QString GetOverrideLocation() const;
    void SetBackupLocation(const QString& iValue);
    QString GetBackupLocation() const;

    QLineEdit* edName;
    QLineEdit* edDescription;
    QLineEdit* edDefaultLocation;
    QLineEdit* edOverrideLocation;
    QLineEdit* edBackupLocation;
    QPushButton* btnOk;

private:
    void SelectFolder(QLineEdit* iEdit, const QString& iTitle, const QStringList& iStarts);
};
