#pragma once

#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/Clipboard.h"

class IPersistentList;
using IPersistentListPtr = std::shared_ptr<IPersistentList>;

// A list view that copies, cuts and pastes its items through the clipboard, as the list's
// indented XML under the list's own format (its clipboard format name) and as plain text
// for other programs. Paste reads only the list's own format.
class TPersistentListTreeView : public TBaseListTreeView {
public:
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

protected:
    void AssignList(const IBaseListPtr& iValue) override;
    // The list's indented XML under the list's format (when it has one) and as text.
    virtual void WriteClipboardList(TClipboardWriter& ioClipboard, const IPersistentListPtr& iList);
    // A new list of the bound list's kind with the items of the clipboard's own format;
    // empty without it.
    virtual IPersistentListPtr ReadClipboardList();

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
