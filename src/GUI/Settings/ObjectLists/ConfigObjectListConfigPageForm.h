#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

class QFileDialog;
class TConfigObjectListTreeView;

// A settings page over a list of configured objects: new objects are of the classes that
// the factory holds for the list's item interface, and the selection is exported to an INI
// file (one numbered section per object) that any page of the same kind of list imports.
//
// A subclass sets fConfigObjectList in its constructor; the page binds it when created.
class TConfigObjectListConfigPageForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TConfigObjectListConfigPageForm, TBaseListConfigPageForm)
public:
    TConfigObjectListConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    const IConfigObjectListPtr& GetConfigObjectList() const { return fConfigObjectList; }
    void SetList(const IBaseListPtr& iValue) override;
    void UpdateActions() override;

    QAction* GetImportAction() const { return acImport; }
    QAction* GetExportAction() const { return acExport; }
    QFileDialog* GetExportDialog() const { return sdExport; }
    QFileDialog* GetImportDialog() const { return odImport; }

    // The toolbar's commands: the file is asked for, and a failure shown in a message box.
    void ExportClicked();
    void ImportClicked();
    // The selected objects to the file; raises when it cannot be written.
    void ExportSelection(const QString& iFilename);
    // Appends the file's objects to the list; the number appended.
    int ImportFile(const QString& iFilename);

protected:
    void FormCreate() override;
    // Makes the view; pages with columns of their own make a subclass of it.
    virtual void CreateTreeView();
    void TakeAddClasses();

    IConfigObjectListPtr fConfigObjectList;

    QAction* acImport;
    QAction* acExport;
    QFileDialog* sdExport;
    QFileDialog* odImport;
};
