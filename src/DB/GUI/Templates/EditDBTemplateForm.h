#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/GUI/Templates/EditDBTemplateData.h"
#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

#include <vector>

class QPushButton;
class TDBTemplateTreeView;

// The positions of an hour template: the grid, a toolbar (add, remove, configure, import,
// export) and one button per kind of position, dragged onto the grid to insert one there.
// Changes need a manager's level; others can only look.
class TEditDBTemplateForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditDBTemplateForm, TBaseListConfigPageForm)
public:
    TEditDBTemplateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    TDBTemplateTreeView* GetTemplateView() const;
    TEditDBTemplateData& GetEditData() { return fEditData; }
    const std::vector<QPushButton*>& GetClassButtons() const { return fClassButtons; }
    QAction* GetImportAction() const { return acImport; }
    QAction* GetExportAction() const { return acExport; }

    // A new position of the add class at iClassIndex, where a drop on iTarget puts it (at the
    // end for none).
    void InsertItemOfClass(int iClassIndex, TListTreeNode* iTarget, TDropMode iMode);
    // The template's positions from the file, or the template written to it; a failure is
    // shown and leaves the template as it was.
    void ImportFromFile(const QString& iFilename);
    void ExportToFile(const QString& iFilename);

    void AddListItem(const IInterfacePtr& iItem) override;
    void ConfigureFocusedItem() override;
    void UpdateActions() override;

protected:
    void FormCreate() override;
    void TreeViewDblClick() override;
    bool TreeViewDragOver(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) override;
    void TreeViewDragDrop(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                          TDropMode iMode) override;

private:
    bool CanEdit() const;
    void ImportClicked();
    void ExportClicked();

    IDBConnectionPtr fDatabase;
    TEditDBTemplateData fEditData;
    std::vector<QPushButton*> fClassButtons;
    QWidget* fButtonColumn;
    QAction* acImport;
    QAction* acExport;
};
