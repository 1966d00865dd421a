#include "GUI/Controls/PersistentListTreeView.h"

#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QMenu>

TPersistentListTreeView::TPersistentListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TBaseListTreeView(iOwner, std::move(iInstance)) {
    AddClipboardCommands();
}

void TPersistentListTreeView::AssignList(const IBaseListPtr& iValue) {
    TBaseListTreeView::AssignList(iValue);
    fPersistentList = std::dynamic_pointer_cast<IPersistentList>(iValue);
    const QString name = fPersistentList ? fPersistentList->GetClipboardFormatName() : QString();
    fClipboardFormat = name.isEmpty() ? TClipboardFormat() : ClipboardRegisterFormat(name);
}

void TPersistentListTreeView::AddClipboardCommands() {
    // Above the view's own commands.
    QMenu* menu = GetDefaultPopupMenu();
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    const auto add = [&](const char* iCaption, const QKeySequence& iKeys, auto iCommand) {
        auto* action = new QAction(Translate(iCaption), this);
        action->setShortcut(iKeys);
        // The keys act while the view has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, iCommand);
        menu->insertAction(first, action);
        addAction(action);
        return action;
    };
    fMICopy = add("Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(); });
    fMICut = add("Cut", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut(); });
    fMIPaste = add("Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
    menu->insertSeparator(first);
}

void TPersistentListTreeView::UpdatePopupMenu() {
    TBaseListTreeView::UpdatePopupMenu();
    const bool selected = !selectionModel()->selectedRows().isEmpty();
    const bool format = !fClipboardFormat.isEmpty();
    fMICopy->setEnabled(selected && format);
    fMICut->setVisible(!fReadOnly);
    fMICut->setEnabled(selected && format);
    fMIPaste->setVisible(!fReadOnly);
    fMIPaste->setEnabled(!fReadOnly && format && ClipboardHasFormat(fClipboardFormat));
}

template <class F>
void TPersistentListTreeView::Guarded(F&& iCommand) {
    try {
        iCommand();
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    } catch (const std::exception& e) {
        MessageDlgEx(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
    }
}

void TPersistentListTreeView::WriteClipboardList(TClipboardWriter& ioClipboard,
                                                 const IPersistentListPtr& iList) {
    const QString xml = iList->GetXML(true);
    if (!fClipboardFormat.isEmpty())
        ioClipboard.SetUnicodeText(fClipboardFormat, xml);
    ioClipboard.SetUnicodeText(cfUnicodeText, xml);
}

IPersistentListPtr TPersistentListTreeView::ReadClipboardList() {
    auto list = std::dynamic_pointer_cast<IPersistentList>(fList->CreateEmpty());
    if (!list)
        throw EIntfCastError();
    if (!fClipboardFormat.isEmpty() && ClipboardHasFormat(fClipboardFormat))
        list->LoadFromXML(ClipboardGetXMLDocument(fClipboardFormat)->GetDocumentElement());
    return list;
}

void TPersistentListTreeView::Copy() {
    Guarded([this] {
        const auto selection = std::dynamic_pointer_cast<IPersistentList>(GetSelection());
        if (!selection || selection->GetCount() == 0)
            return;
        TClipboardWriter clipboard;
        clipboard.Empty();
        WriteClipboardList(clipboard, selection);
        clipboard.Close();
    });
}

void TPersistentListTreeView::Cut() {
    Guarded([this] {
        if (fReadOnly)
            return;
        const auto selection = std::dynamic_pointer_cast<IPersistentList>(GetSelection());
        if (!selection || selection->GetCount() == 0)
            return;
        TClipboardWriter clipboard;
        clipboard.Empty();
        WriteClipboardList(clipboard, selection);
        clipboard.Close();
        // Only what reached the clipboard leaves the list.
        DeleteSelected();
    });
}

void TPersistentListTreeView::Paste() {
    Guarded([this] {
        if (fReadOnly || !fList)
            return;
        const IPersistentListPtr items = ReadClipboardList();
        IBaseListPtr target;
        int index = 0;
        TListTreeNode* nodeOfList = nullptr;
        if (!GetCurrentInsertionPoint(target, index, nodeOfList) || !target)
            return;
        target->InsertList(std::min(index, target->GetCount()), items, true);
        ItemsInserted();
    });
}
