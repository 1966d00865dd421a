#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/GUI/Templates/EditDBTemplateData.h"
#include "DB/Scheduling/DBAdvertisingConfig.h"
#include "DB/Templates/DBTemplate.h"
#include "GUI/Controls/PersistentListTreeView.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>

// The node kind of the gap before a position: it refers to that position's item and
// metadata.
inline constexpr int cUnderrunNodeKind = 2;

// The positions of an hour template with their calculated start, length and the gaps left
// before fixed positions (red rows of their own); every row is as high as a tenth of its
// seconds, at least 24 pixels, so that the grid mirrors the hour. The folder, sub-playlist,
// advertising block and specific item names are read once, when the view is made.
class TDBTemplateTreeView : public TPersistentListTreeView {
public:
    TDBTemplateTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, IInstanceDataPtr iInstance);

    IDBTemplateItemPtr GetItemOfNode(const TListTreeNode* iNode) const;
    const IStringsPtr& GetFolders() const { return fFolders; }
    const IStringsPtr& GetSubPlaylists() const { return fSubPlaylists; }
    // The text of a column of the row, as the grid shows it.
    QString CellText(const TListTreeNode& iNode, TDBTemplateTreeViewColumn iColumn);
    int RowHeight(const TListTreeNode& iNode) { return GetNodeHeight(iNode); }
    // The row's background: the kind's colour, red for a gap, none otherwise.
    QColor RowColor(const TListTreeNode& iNode) const;
    // Whether the user may change the template here.
    bool CanEdit() const;
    // The row of the top level, position rows and gap rows alike.
    TListTreeNode* NodeAt(int iRow) const;
    int RowCount() const;

    // The in-place choice of the folder of a random position or the sub-playlist of a
    // sub-playlist position, over its "Folder/Item/Block" cell; false for other rows or
    // below a manager.
    bool BeginCellEdit(TListTreeNode* iNode);
    // Stores the chosen entry; with none chosen the position keeps what it had.
    void EndCellEdit();
    void CancelCellEdit();
    QComboBox* CellEditor() const { return fCellEditor; }

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    int GetNodeHeight(const TListTreeNode& iNode) override;
    void AssignList(const IBaseListPtr& iValue) override;
    void SyncWithList() override;
    void ListItemChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) override;
    void MetadataChanged(const IInterfacePtr& iItem, TListTreeNode* iNode) override;
    void currentChanged(const QModelIndex& iCurrent, const QModelIndex& iPrevious) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    // Puts a gap row before every position with a gap and drops the gap rows no position
    // has any more.
    void SyncUnderrunRows();
    QString FolderCategoryText(const IDBTemplateItemPtr& iItem);
    QString FilterText(const IDBTemplateItemPtr& iItem) const;
    QIcon NodeImage(const TListTreeNode& iNode, int iColumn) const;

    IDBConnectionPtr fDatabase;
    IDBTemplatePtr fTemplate;
    IStringsPtr fFolders;
    IStringsPtr fSubPlaylists;
    QHash<QString, QString> fIDAndTitleCache;
    TDBAdvertisingConfig fAdConfig;
    QPointer<QComboBox> fCellEditor;
    IDBTemplateItemPtr fEditedItem;
};

// "hh:nn:ss" of whole seconds.
QString FormatTemplateTime(double iSeconds);
