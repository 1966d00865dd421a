#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

class TDatabaseTreeView;

// A browser whose content is the tree of the instance's databases: Enter and a double click
// on an item insert the selection.
class TBaseDatabaseBrowserForm : public TBaseVTBrowserForm {
    ONDALIS_FORM(TBaseDatabaseBrowserForm, TBaseVTBrowserForm)
public:
    using TBaseVTBrowserForm::TBaseVTBrowserForm;
    ~TBaseDatabaseBrowserForm() override;

    TDatabaseTreeView* GetTreeView() const { return fTreeView; }
    TBrowserImage GetImage() const override { return TBrowserImage::biDatabase; }
    IPlaylistPtr GetSelection() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

    TDatabaseTreeView* fTreeView = nullptr;
};

// "Database": every database of the instance with its folders, items and whatever else it
// shows.
class TDatabaseBrowserForm final : public TBaseDatabaseBrowserForm {
    ONDALIS_FORM(TDatabaseBrowserForm, TBaseDatabaseBrowserForm, ClassIDAttribute("DatabaseBrowser"),
                 ClassDescriptionAttribute("Database"))
public:
    using TBaseDatabaseBrowserForm::TBaseDatabaseBrowserForm;
    ~TDatabaseBrowserForm() override;

    // Asks the database again for the children of the focused node's parent.
    void Reload() override;
};
