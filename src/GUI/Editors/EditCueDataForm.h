#pragma once

#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

class ICueData;
using ICueDataPtr = std::shared_ptr<ICueData>;
class QFileDialog;
class TCueDataTreeView;

// The cue data of an item as a list page: markers are added from the kinds the user may
// add, edited in their dialogs, removed, and imported from a CUE sheet. The host gives the
// page the item's cue data with SetList.
class TEditCueDataForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditCueDataForm, TBaseListConfigPageForm)
public:
    TEditCueDataForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    TCueDataTreeView* GetCueDataTreeView() const;
    ICueDataPtr GetCueData() const;
    QAction* GetImportAction() const { return acImport; }
    QMenu* GetImportMenu() const { return mnuCueDataImport; }
    QFileDialog* GetImportDialog() const { return odCueDataImportCueSheet; }

    // Asks for a CUE sheet and imports it; nothing when the dialog is cancelled.
    void ImportCueSheetClicked();
    // Appends the tracks of the sheet to the shown list. Existing track markers are kept or
    // replaced as the operator answers; "Cancel" leaves the list as it was. A sheet that
    // cannot be read raises and changes nothing.
    void ImportCueSheet(const QString& iFilename);
    void UpdateActions() override;

private:
    QAction* acImport;
    QMenu* mnuCueDataImport;
    QAction* miCueDataImportCueSheet;
    QFileDialog* odCueDataImportCueSheet;
};
