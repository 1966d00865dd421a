/*
 * Fills a flat list from one GET answer and rebuilds it on demand. SetURLAndParameters stores path
 * and parameters, then LoadContent clears the model, sends the request, turns each object of the
 * answer array into a node and sorts again; Reload repeats the request with the stored values.
 * Because every load destroys the nodes, whatever must survive it is remembered as a "_id" text
 * and not as a pointer. ContentChanged runs after a load that succeeded, so an exception from the
 * request leaves the handler uncalled.
 */
#include "DB/GUI/TreeViews/DBQueryTreeView.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QHeaderView>
#include <QItemSelectionModel>

TDBQueryTreeView::TDBQueryTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance)
    : TDBTreeView(iOwner, std::move(iConnection), std::move(iInstance)),
      fParameters(std::make_shared<TStringsAdapter>()),
      fProgressIndicator(std::make_shared<TDummyProgressIndicator>()) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    fHeaderSorting = true;
}

void TDBQueryTreeView::SetProgressIndicator(IProgressIndicatorPtr iValue) {
    // Null is replaced by a dummy, so LoadContent can use the indicator without testing it.
    fProgressIndicator = iValue ? std::move(iValue) : std::make_shared<TDummyProgressIndicator>();
}

void TDBQueryTreeView::SetURL(const QString& iURL) {
    SetURLAndParameters(iURL, nullptr);
}

void TDBQueryTreeView::SetURLAndParameters(const QString& iURL, const IStringsPtr& iParameters) {
    // The selection goes first, while the nodes it refers to still exist; LoadContent deletes
    // them.
    selectionModel()->clearSelection();
    fURL = iURL;
    fParameters = std::make_shared<TStringsAdapter>();
    if (iParameters)
        fParameters->Assign(iParameters);
    LoadContent();
    viewport()->update();
    ContentChanged();
}

void TDBQueryTreeView::ContentChanged() {
    if (fOnContentChange)
        fOnContentChange();
}

// Clears before asking, so old rows never stand beside a new path. An answer that is missing or is
// no array throws; single elements that are no objects are passed over without an error.
void TDBQueryTreeView::LoadContent() {
    GetTreeModel().Clear();
    if (fURL.isEmpty())
        return;
    const IPersistentStoragePtr answer =
        fDatabase->ProcessRequest(QStringLiteral("GET"), fURL, nullptr, fParameters, fProgressIndicator);
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        throw EMessage(QStringLiteral("Invalid answer to GET %1").arg(fURL));
    const IPersistentArrayPtr rows = answer->AsArray();
    fProgressIndicator->SetTitle(Translate("Loading..."));
    fProgressIndicator->SetMax(rows->GetCount());
    std::vector<std::unique_ptr<TListTreeNode>> nodes;
    nodes.reserve(std::size_t(rows->GetCount()));
    for (int i = 0; i < rows->GetCount(); ++i) {
        const IPersistentStoragePtr row = rows->GetItem(i);
        if (!row || row->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr object = row->AsObject();
        // Runs before the node exists, so members that an override adds are there when the row is
        // sorted and drawn.
        InitRowObject(object);
        auto node = std::make_unique<TListTreeNode>();
        node->Item = object;
        nodes.push_back(std::move(node));
        fProgressIndicator->StepIt();
    }
    // One insertion: the view lays out once, whatever the number of rows.
    GetTreeModel().InsertNodes(GetTreeModel().Root(), 0, std::move(nodes));
    fProgressIndicator->StopProgress();
    // The rows arrive in the order of the answer; this restores the column and direction chosen
    // earlier, or does nothing when none was chosen.
    Resort();
}

// Takes the IDs of the first selected row, the top row and the focused row before loading, then
// looks for them among the new nodes. Of a selection of several rows, the first one is restored. A
// row that is gone from the answer is simply not restored.
void TDBQueryTreeView::Reload() {
    const std::vector<TListTreeNode*> selected = SelectedNodes();
    const QString selectedID = selected.empty() ? QString() : GetDatabaseID(selected.front());
    const QString topID = GetDatabaseID(TopNode());
    const QString focusedID = GetDatabaseID(FocusedNode());
    selectionModel()->clearSelection();
    LoadContent();
    TListTreeNode* reselected = nullptr;
    for (const auto& child : GetTreeModel().Root()->Children) {
        const QString id = GetDatabaseID(child.get());
        // Without this test a row lacking an ID would match the empty text that stands for
        // "nothing was selected" or "nothing had the focus".
        if (id.isEmpty())
            continue;
        if (id == selectedID && !reselected) {
            reselected = child.get();
            SelectNodes({reselected}, true);
        }
        if (id == topID)
            SetTopNode(child.get());
        if (id == focusedID)
            SetFocusedNode(child.get());
    }
    // Comes after the top row has been set, so the view moves on only if the selected row would
    // otherwise be out of sight; null leaves the position alone.
    ScrollIntoView(reselected);
    ContentChanged();
}

IPersistentObjectPtr TDBQueryTreeView::GetObject(const TListTreeNode* iNode) const {
    // Null for no node, and also for a node whose item is of another kind.
    return iNode ? std::dynamic_pointer_cast<IPersistentObject>(iNode->Item) : nullptr;
}

QString TDBQueryTreeView::GetDatabaseID(const TListTreeNode* iNode) const {
    return MemberText(GetObject(iNode), QStringLiteral("_id"));
}

// Missing objects, missing members and types without a simple text, such as arrays, all give an
// empty text, so callers need no tests of their own.
QString TDBQueryTreeView::MemberText(const IPersistentObjectPtr& iObject, const QString& iName) {
    if (!iObject)
        return QString();
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    if (!value)
        return QString();
    switch (value->GetType()) {
    case TPersistentType::ptString:
        return value->AsString()->GetValue();
    case TPersistentType::ptNumber: {
        const double number = value->AsNumber()->GetValue();
        // Whole numbers take the integer route because the default format for doubles keeps six
        // digits: an ID of 1234567 would read "1.23457e+06" and no longer serve as an ID. 2.5
        // fails the comparison and stays "2.5".
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
        return QString::number(number);
    }
    case TPersistentType::ptBoolean:
        return value->AsBoolean()->GetValue() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}
