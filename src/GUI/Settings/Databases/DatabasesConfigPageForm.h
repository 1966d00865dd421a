#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The instance's database connections, with a connection test. Edits on the page change
// the running databases at once; only SavePermanently writes them to the configuration.
class TDatabasesConfigPageForm : public TConfigObjectListConfigPageForm {
    ONDALIS_CONFIG_PAGE(TDatabasesConfigPageForm, TConfigObjectListConfigPageForm,
                        ClassIDAttribute("TDatabasesConfigPageForm"))
public:
    TDatabasesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;
    void UpdateActions() override;

    QAction* GetTestAction() const { return acTest; }
    // Connects the focused database now and reports success; a failure reaches the caller.
    // The database is left active or inactive as it was before.
    void TestFocusedDatabase();

private:
    QAction* acTest;
};
