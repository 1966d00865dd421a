#pragma once

#include "Classes/Lists/BaseList.h"
#include "GUI/Controls/ListTreeModel.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <vector>

class QAction;
class QMenu;
class QMimeData;
class QToolBar;
class QToolButton;
class TBaseListTreeView;

// A settings page over a list: a toolbar with Add, Remove and Configure above the list's
// view, where a double-click configures an item. New items are made from the page's add
// classes (one: the button makes it at once; several: a menu, grouped by category) and go
// through their configuration dialog before they join the list, or, with fAddImmediately,
// join it first and leave it again when the dialog is cancelled.
//
// A subclass makes fTreeView in its constructor; the page places it when it is created.
class TBaseListConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_FORM(TBaseListConfigPageForm, TBaseConfigPageForm)
public:
    TBaseListConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);
    ~TBaseListConfigPageForm() override;

    IBaseListPtr GetList() const;
    virtual void SetList(const IBaseListPtr& iValue);
    void* GetConfigData() const { return fConfigData; }
    virtual void SetConfigData(void* iValue) { fConfigData = iValue; }
    bool GetReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool iValue);

    TBaseListTreeView* GetTreeView() const { return fTreeView; }
    const std::vector<IFactoryClassPtr>& GetAddClasses() const { return fAddClasses; }
    QToolButton* GetAddButton() const { return tbAdd; }
    QMenu* GetAddMenu() const { return mnuAdd; }
    QAction* GetAddAction() const { return acAdd; }
    QAction* GetRemoveAction() const { return acRemove; }
    QAction* GetConfigureAction() const { return acConfigure; }

    // The toolbar's commands. Add with several classes drops the menu down.
    void AddClicked();
    void RemoveClicked();
    // Makes an object of the add class at iIndex and adds it.
    void AddObjectOfClass(int iIndex);
    virtual void AddListItem(const IInterfacePtr& iItem);
    // The focused item's dialog, when its row is selected; the dialog edits it in place.
    virtual void ConfigureFocusedItem();
    // The enabled states of the commands; run whenever the list, the selection or the focus
    // changes.
    virtual void UpdateActions();

protected:
    void FormCreate() override;
    virtual void TreeViewDblClick() { ConfigureFocusedItem(); }
    // Drags that the view does not take itself: the base takes none.
    virtual bool TreeViewDragOver(QObject* /*iSource*/, TListTreeNode* /*iTarget*/, TDropMode /*iMode*/) {
        return false;
    }
    virtual void TreeViewDragDrop(QObject* /*iSource*/, const QMimeData* /*iData*/,
                                  TListTreeNode* /*iTarget*/, TDropMode /*iMode*/) {}
    void BuildAddMenu();

    TBaseListTreeView* fTreeView = nullptr;
    std::vector<IFactoryClassPtr> fAddClasses;
    void* fConfigData = nullptr;
    bool fReadOnly = false;
    bool fAddImmediately = false;

    QToolBar* tbToolbar;
    QToolButton* tbAdd;
    QAction* acAdd;
    QAction* acRemove;
    QAction* acConfigure;
    QMenu* mnuAdd;
    QWidget* pnlTreeView;
};
