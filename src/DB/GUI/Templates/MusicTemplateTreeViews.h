#pragma once

#include "DB/Access/DBConnection.h"
#include "GUI/Controls/PersistentListTreeView.h"

#include <QHash>

// The entries of one music block: position, the folder (with "+ subfolders") or the
// specific item, and the folder entry's filter.
class TDBMusicBlockTreeView : public TPersistentListTreeView {
public:
    TDBMusicBlockTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, IInstanceDataPtr iInstance);

    const IStringsPtr& GetFolders() const { return fFolders; }
    QString CellText(const TListTreeNode& iNode, int iColumn) { return GetNodeText(iNode, iColumn); }

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    IDBConnectionPtr fDatabase;
    IStringsPtr fFolders;
    QHash<QString, QString> fIDAndTitleCache;
};

// The transition rules: the song count, both conditions and the folder of the jingle.
class TDBTransitionRuleListTreeView : public TPersistentListTreeView {
public:
    TDBTransitionRuleListTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, IInstanceDataPtr iInstance);

    const IStringsPtr& GetFolders() const { return fFolders; }
    QString CellText(const TListTreeNode& iNode, int iColumn) { return GetNodeText(iNode, iColumn); }

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    IDBConnectionPtr fDatabase;
    IStringsPtr fFolders;
};

// The caption of a folder of the list, "?" when it has none, followed by "(+ subfolders)"
// when its subfolders count.
QString MusicFolderCaption(const IStringsPtr& iFolders, const QString& iFolderID, bool iRecursive);
