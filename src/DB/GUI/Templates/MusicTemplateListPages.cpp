/*
 * Sets up two list pages of the music template editor, one for block entries and one for
 * transition rules, and turns folders dropped on the first into new entries. Each constructor
 * builds its tree view, which reads the folder list, and then shares that list and the connection
 * with the entry dialog through fEditData. A drop passes the source check, then InsertFolderEntry
 * finds the list and position and adds the entry there.
 */
#include "DB/GUI/Templates/MusicTemplateListPages.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "DB/GUI/Templates/MusicTemplateTreeViews.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBTransitionRule.h"
#include "GUI/Forms/MessageDialog.h"

#include <QListWidget>

TEditDBMusicBlockConfigForm::TEditDBMusicBlockConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         IDBConnectionPtr iDatabase)
    : TBaseListConfigPageForm(iOwner, iInstance, true) {
    fAddClasses = fInstance->GetFactory().GetClasses<IDBMusicBlockConfigItem>();
    // The view takes a copy of iDatabase and has to exist before fEditData is filled, because that
    // step moves iDatabase away and asks the view for its folders.
    auto* view = new TDBMusicBlockTreeView(this, iDatabase, fInstance);
    fTreeView = view;
    fEditData = {std::move(iDatabase), view->GetFolders()};
    SetConfigData(&fEditData);
}

TDBMusicBlockTreeView* TEditDBMusicBlockConfigForm::GetBlockView() const {
    return static_cast<TDBMusicBlockTreeView*>(fTreeView);
}

bool TEditDBMusicBlockConfigForm::IsFolderSource(QObject* iSource) const {
    // Without a folder source each drag is refused. The list box and its viewport both count as
    // the source.
    return fFolderSource && (iSource == fFolderSource || iSource == fFolderSource->viewport());
}

bool TEditDBMusicBlockConfigForm::TreeViewDragOver(QObject* iSource, TListTreeNode* /*iTarget*/,
                                                   TDropMode /*iMode*/) {
    return IsFolderSource(iSource);
}

void TEditDBMusicBlockConfigForm::TreeViewDragDrop(QObject* iSource, const QMimeData* /*iData*/,
                                                   TListTreeNode* iTarget, TDropMode iMode) {
    if (!IsFolderSource(iSource))
        return;
    // The folder comes from the list box's current row, whose user data holds the folder ID, and
    // not from the mime data.
    const QListWidgetItem* folder = fFolderSource->currentItem();
    if (folder)
        ReportingErrors([&] { InsertFolderEntry(folder->data(Qt::UserRole).toString(), iTarget, iMode); });
}

void TEditDBMusicBlockConfigForm::InsertFolderEntry(const QString& iFolderID, TListTreeNode* iTarget,
                                                    TDropMode iMode) {
    IBaseListPtr list;
    int index = -1;
    TListTreeNode* nodeOfList = nullptr;
    if (!fTreeView->GetInsertionPoint(iTarget, iMode, list, index, nodeOfList) || !list)
        return;
    const auto entry = CreateObject<TDBMusicBlockConfigItem>(fInstance);
    entry->SetField(QStringLiteral("Folder"), iFolderID);
    // With three entries, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= list->GetCount())
        list->Add(entry);
    else
        list->Insert(index, entry);
}

TEditDBTransitionRuleListForm::TEditDBTransitionRuleListForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance,
                                                             IDBConnectionPtr iDatabase)
    : TBaseListConfigPageForm(iOwner, iInstance, true) {
    fAddClasses = fInstance->GetFactory().GetClasses<IDBTransitionRule>();
    auto* view = new TDBTransitionRuleListTreeView(this, iDatabase, fInstance);
    fTreeView = view;
    fEditData = {std::move(iDatabase), view->GetFolders()};
    SetConfigData(&fEditData);
}

TDBTransitionRuleListTreeView* TEditDBTransitionRuleListForm::GetRuleView() const {
    return static_cast<TDBTransitionRuleListTreeView*>(fTreeView);
}
