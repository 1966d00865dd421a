#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

#include <vector>

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;
class QComboBox;
class QGroupBox;

// The dialog of an action on a database of the instance's list: which database, and which
// of its sub-playlists (asked only where the database has more than one).
class TDatabaseActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TDatabaseActionConfigForm, TBaseActionConfigForm)
public:
    TDatabaseActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QWidget* GetDatabaseTab() const { return tsDatabase; }
    QComboBox* GetDatabaseBox() const { return cbDatabase; }
    QComboBox* GetSubPlaylistBox() const { return cbSubPlaylist; }
    QGroupBox* GetSubPlaylistGroup() const { return gbSubPlaylist; }

protected:
    void DoLoad() override;
    void DoSave() override;
    // Whether the dialog offers the database; here every one.
    virtual bool SupportsDatabase(const IDatabasePtr& iDatabase);

    QWidget* tsDatabase;

private:
    void DatabaseChanged();

    QComboBox* cbDatabase;
    QGroupBox* gbSubPlaylist;
    QComboBox* cbSubPlaylist;
    std::vector<IDatabasePtr> fDatabases;
};
