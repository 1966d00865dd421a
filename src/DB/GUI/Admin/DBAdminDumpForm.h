#pragma once

#include "DB/GUI/BaseDBForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Clone Database": the whole content of the open database into a new SQLite file or an
// empty server database, with or without playlists, play history and icons.
class TDBAdminDumpForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdminDumpForm, TBaseDBForm)
public:
    TDBAdminDumpForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    // OK: asks, copies with a progress window, and closes after success; a failure is shown
    // and the dialog stays open, a cancel leaves it open without a word.
    void btnOkClick();

    QRadioButton* rbSQLite;
    QLineEdit* edFilename;
    QPushButton* btnBrowse;
    QRadioButton* rbPostgresql;
    QRadioButton* rbMSSQL;
    QLineEdit* edHost;
    QLineEdit* edDatabase;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QCheckBox* cbIncludePlaylists;
    QCheckBox* cbLimitPlaylists;
    QDateEdit* dtpPlaylistsLimit;
    QCheckBox* cbIncludeHistory;
    QCheckBox* cbLimitHistory;
    QDateEdit* dtpHistoryLimit;
    QCheckBox* cbIncludeIcons;
    QCheckBox* cbChangeDatabaseID;
    QLineEdit* edDatabaseID;
    QPushButton* btnNewDatabaseID;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
