#pragma once

#include "GUI/Settings/Actions/DatabaseActionConfigForm.h"

class QFileDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

// The dialog of an action that fetches an hour's playlist from a database: on top of the
// database, what is done to the playlist and the script that post-processes it.
class TDatabasePlaylistActionConfigForm : public TDatabaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TDatabasePlaylistActionConfigForm, TDatabaseActionConfigForm)
public:
    TDatabasePlaylistActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                      IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QListWidget* GetOptionsList() const { return clbDatabasePlaylistOptions; }
    QLineEdit* GetScriptEdit() const { return edPostprocessingScript; }
    QPushButton* GetSelectScriptButton() const { return btnSelectPostprocessingScript; }
    void SelectScriptClicked();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QListWidget* clbDatabasePlaylistOptions;
    QLineEdit* edPostprocessingScript;
    QPushButton* btnSelectPostprocessingScript;
    QFileDialog* odPostprocessingScript;
};
