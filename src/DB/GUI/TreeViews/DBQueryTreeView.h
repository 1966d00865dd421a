#pragma once

#include "Classes/Routines/ProgressIndicator.h"
#include "DB/GUI/TreeViews/DBTreeView.h"

#include <functional>

// A flat list whose rows are the objects of one database answer: GET of a path with its
// parameters. Each row keeps its answer object as the node's item. Rows sort by a click on a
// column header; reloading keeps the selection, the top row and the focus by row ID.
class TDBQueryTreeView : public TDBTreeView {
public:
    TDBQueryTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance);

    // Loads the path without parameters; an empty path empties the list without a request.
    void SetURL(const QString& iURL);
    // Clears the selection, keeps a copy of the parameters and loads. Request errors pass to
    // the caller, the list emptied.
    void SetURLAndParameters(const QString& iURL, const IStringsPtr& iParameters);
    virtual void Reload();

    const QString& GetURL() const { return fURL; }
    const IStringsPtr& GetParameters() const { return fParameters; }
    // The row's "_id" as text; empty for no row.
    QString GetDatabaseID(const TListTreeNode* iNode) const;
    IPersistentObjectPtr GetObject(const TListTreeNode* iNode) const;
    void SetProgressIndicator(IProgressIndicatorPtr iValue);
    void SetOnContentChange(std::function<void()> iHandler) { fOnContentChange = std::move(iHandler); }

protected:
    // Called with each answer object before its row is stored.
    virtual void InitRowObject(const IPersistentObjectPtr& iObject) {}
    virtual void LoadContent();
    void ContentChanged();
    // The text of a member of the row's object: strings as they are, numbers without a
    // fraction as integers.
    static QString MemberText(const IPersistentObjectPtr& iObject, const QString& iName);

    QString fURL;
    IStringsPtr fParameters;
    IProgressIndicatorPtr fProgressIndicator;
    std::function<void()> fOnContentChange;
};
