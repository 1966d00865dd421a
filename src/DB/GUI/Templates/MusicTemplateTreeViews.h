#pragma once

#include "DB/Access/DBConnection.h"
#include "GUI/Controls/PersistentListTreeView.h"

#include <QHash>

// The base of the music template's list views: the connection and its folders (read once,
// unsorted included), whose captions the rows show.
class TMusicTemplateListTreeView : public TPersistentListTreeView {
public:
    TMusicTemplateListTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, IInstanceDataPtr iInstance);

    const IStringsPtr& GetFolders() const { return fFolders; }
    QString CellText(const TListTreeNode& iNode, int iColumn) { return GetNodeText(iNode, iColumn); }

protected:
    IDBConnectionPtr fDatabase;
    IStringsPtr fFolders;
};

// The entries of one music block: position, the folder (with "+ subfolders") or the
// specific item, and the folder entry's filter.
class TDBMusicBlockTreeView : public TMusicTemplateListTreeView {
public:
    TDBMusicBlockTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    QHash<QString, QString> fIDAndTitleCache;
};

// The transition rules: the song count, both conditions and the folder of the jingle.
class TDBTransitionRuleListTreeView : public TMusicTemplateListTreeView {
public:
    TDBTransitionRuleListTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};

// The caption of a folder of the list, "?" when it has none, followed by "(+ subfolders)"
// when its subfolders count.
QString MusicFolderCaption(const IStringsPtr& iFolders, const QString& iFolderID, bool iRecursive);
