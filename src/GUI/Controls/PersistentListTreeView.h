#pragma once

#include "GUI/Controls/ObservableListTreeView.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Forms/Clipboard.h"

#include <functional>

class QMimeData;

// A list view that copies, cuts and pastes its items through the clipboard, as the list's
// indented XML under the list's own format (its clipboard format name) and as plain text
// for other programs. Paste reads only the list's own format.
//
// Rows are dragged within the view (a move) and onto views of lists of the same kind (a
// copy: the source keeps its items). Drags the view does not know itself, such as files of
// other programs, go to OnDragOver and OnDragDrop.
class TPersistentListTreeView : public TObservableListTreeView, public IPersistentListDragSource {
public:
    // Whether a drag from iSource may drop at iTarget (none: below the last row).
    using TDragOver = std::function<bool(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode)>;
    using TDragDrop = std::function<void(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                                         TDropMode iMode)>;

    TPersistentListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

    // None for a list without a clipboard format name, or that is no persistent list.
    const TClipboardFormat& GetClipboardFormat() const { return fClipboardFormat; }
    QAction* GetCopyAction() const { return fMICopy; }
    QAction* GetCutAction() const { return fMICut; }
    QAction* GetPasteAction() const { return fMIPaste; }

    // The commands of the menu and their keys. A failure is shown in a message box; Cut
    // puts the items on the clipboard before it removes them, so a failure keeps them.
    void Copy();
    void Cut();
    void Paste();
    // The enabled and visible states of the commands, as each popup shows them.
    void UpdatePopupMenu() override;

    bool HasDragData(const TInterfaceID& iType) override;
    // The selected items in a new list of the view's kind; raises for a kind it is not.
    IInterfacePtr GetDragData(const TInterfaceID& iType) override;
    int GetDragDataLevel(const IPersistentListPtr& iParent) override;

    // What a drag from iSource may do at iTarget, and the drop itself; the drag events of
    // the view come here.
    virtual bool CanDropOn(QObject* iSource, TListTreeNode* iTarget, TDropMode iMode);
    virtual void DropOn(QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget, TDropMode iMode,
                        Qt::KeyboardModifiers iShift);
    // Whether the selection may be dragged now.
    virtual bool CanStartDrag();

    TDragOver OnDragOver;
    TDragDrop OnDragDrop;

protected:
    void AssignList(const IBaseListPtr& iValue) override;
    // The list's indented XML under the list's format (when it has one) and as text.
    virtual void WriteClipboardList(TClipboardWriter& ioClipboard, const IPersistentListPtr& iList);
    // A new list of the bound list's kind with the items of the clipboard's own format;
    // empty without it.
    virtual IPersistentListPtr ReadClipboardList();
    // Inserts copies of iItems with their metadata into iTarget at iIndex; subclasses may
    // read the keys held at the drop.
    virtual void InsertListItems(const IPersistentListPtr& iTarget, int iIndex, Qt::KeyboardModifiers iShift,
                                 const IPersistentListPtr& iItems);
    // Moves the selected items to the insertion point of iTarget.
    void MoveSelection(TListTreeNode* iTarget, TDropMode iMode);
    bool IsOwnDrag(const QObject* iSource) const { return iSource == this || iSource == viewport(); }
    TListTreeNode* DropTargetAt(const QPoint& iPoint, TDropMode& oMode) const;

    void startDrag(Qt::DropActions iSupportedActions) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

    IPersistentListPtr fPersistentList;
    TClipboardFormat fClipboardFormat;
    QAction* fMICopy = nullptr;
    QAction* fMICut = nullptr;
    QAction* fMIPaste = nullptr;

private:
    void AddClipboardCommands();
    // Runs the command; a failure is shown, not raised.
    template <class F>
    void Guarded(F&& iCommand);
};
