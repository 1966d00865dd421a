#pragma once

#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class QFileDialog;
class TActionListTreeView;

// A filter text of the form "Caption|*.ext;*.ext2|Caption|*.*" as a file dialog's name filters.
QStringList NameFiltersOf(const QString& iFilter);

// The editor of one action list that hosts embed: the list page's Add, Remove and
// Configure, and Load and Save of the list as an action list file. It is no page of the
// settings tree by itself.
class TEditActionListForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditActionListForm, TBaseListConfigPageForm)
public:
    TEditActionListForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    const IActionListPtr& GetActionList() const { return fActionList; }
    // None empties the view.
    void SetActionList(const IActionListPtr& iValue);
    QString GetPath() const override;

    TActionListTreeView* GetActionTreeView() const;
    QAction* GetLoadAction() const { return acLoad; }
    QAction* GetSaveAction() const { return acSave; }
    QFileDialog* GetLoadDialog() const { return odLoadActionList; }
    QFileDialog* GetSaveDialog() const { return sdSaveActionList; }

    void UpdateActions() override;
    // The file dialogs, then the list's own loading or saving; its failures reach the caller.
    void LoadClicked();
    void SaveClicked();

protected:
    void FormCreate() override;

private:
    IActionListPtr fActionList;
    QAction* acLoad;
    QAction* acSave;
    QFileDialog* odLoadActionList;
    QFileDialog* sdSaveActionList;
};
