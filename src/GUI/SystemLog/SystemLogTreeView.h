#pragma once

#include "Classes/Logging/LogCategory.h"
#include "GUI/Controls/BaseListTreeView.h"

#include <QIcon>
#include <QTimer>

#include <vector>

class ILogEntry;

// The rows of the instance's in-memory system log: time and message with the icon of the
// entry's category, newest first, showing only the categories of the filter. The logger's
// thread may add a line every millisecond; the view takes the changes of the log in
// batches, at most one pass every cBatchInterval, so the GUI thread never works line by line.
class TSystemLogTreeView final : public TBaseListTreeView {
public:
    static constexpr int cBatchInterval = 100;
    enum TColumn { colTime, colMessage };

    TSystemLogTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);
    ~TSystemLogTreeView() override;

    // The 16-pixel icon of the category, "logicon_" and its key in lower case.
    static QIcon CategoryIcon(TLogCategory iCategory);

    TLogCategories GetFilter() const { return fFilter; }
    // Shows exactly the entries of the categories in iValue.
    void SetFilter(TLogCategories iValue);
    QAction* GetCopyAction() const { return fMICopy; }
    // The selected entries, last of the selection first, one line each with its line break.
    QString SelectionText();
    void CopyToClipboard();
    // How many passes brought the rows into line with the log so far.
    int GetSyncCount() const { return fSyncCount; }
    bool IsRowShown(const TListTreeNode& iNode) const;

    void ProcessListMessage(const IBaseMessagePtr& iMessage) override;
    void InitNodeWithListItem(TListTreeNode* iNode, const IInterfacePtr& iItem,
                              const IInterfacePtr& iMetadata) override;

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
    void UpdatePopupMenu() override;
    // The log only grows at its end and loses entries at its start: the rows are matched to
    // the entries by identity through a hash, not by the general comparison of the base,
    // which costs the square of ten thousand entries. Rows that go leave in runs and new rows
    // go in at their sorted places, so a batch costs no sort of the whole log.
    void SyncWithList() override;
    bool KeepsRowsInOrder() const override { return true; }

private:
    static ILogEntry& EntryOf(const TListTreeNode& iNode);
    int CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn);
    // New rows for the items, each at the place the sort of all rows would give it: after the
    // rows it ties with, and among each other in the order of the log.
    void InsertInOrder(const std::vector<IInterfacePtr>& iItems);
    void ApplyVisibility(TListTreeNode* iNode);
    // "Copy" and a separator at the top of the base's menu, which the base made in its
    // constructor.
    void CreateCopyMenuItem();

    TLogCategories fFilter;
    QAction* fMICopy = nullptr;
    QTimer fBatchTimer;
    IBaseMessagePtr fPendingMessage;
    int fSyncCount = 0;
};
