#pragma once

#include "DB/Access/DBConnection.h"
#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

class QListWidget;
class TDBMusicBlockTreeView;
class TDBTransitionRuleListTreeView;

// What the music template editor hands the dialog of one block entry and of one rule.
struct TEditDBMusicBlockConfigData {
    IDBConnectionPtr Database;
    IStringsPtr Folders;
};
struct TEditDBTransitionRuleListConfigData {
    IDBConnectionPtr Database;
    IStringsPtr Folders;
};

// The entries of the block shown. Folders dragged from the editor's folder list box become
// new entries where they drop.
class TEditDBMusicBlockConfigForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditDBMusicBlockConfigForm, TBaseListConfigPageForm)
public:
    TEditDBMusicBlockConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                IDBConnectionPtr iDatabase);

    TDBMusicBlockTreeView* GetBlockView() const;
    void SetFolderSource(QListWidget* iValue) { fFolderSource = iValue; }
    // A new folder entry at the drop's insertion point (the end for none).
    void InsertFolderEntry(const QString& iFolderID, TListTreeNode* iTarget, TDropMode iMode);

protected:
    bool TreeViewDragOver(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) override;
    void TreeViewDragDrop(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                          TDropMode iMode) override;

private:
    bool IsFolderSource(QObject* iSource) const;

    TEditDBMusicBlockConfigData fEditData;
    QListWidget* fFolderSource = nullptr;
};

// The transition rules of the music template.
class TEditDBTransitionRuleListForm : public TBaseListConfigPageForm {
    ONDALIS_FORM(TEditDBTransitionRuleListForm, TBaseListConfigPageForm)
public:
    TEditDBTransitionRuleListForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                  IDBConnectionPtr iDatabase);

    TDBTransitionRuleListTreeView* GetRuleView() const;

private:
    TEditDBTransitionRuleListConfigData fEditData;
};
