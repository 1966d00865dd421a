/*
 * Lets the user edit a hotkey remote's entries in a grid and writes them back as one new list.
 * DoLoad turns each entry into a row, AddClicked adds or finds the row of the entered shortcut,
 * and DoSave rebuilds the list from the rows. Between load and save the edits live in the grid
 * alone.
 */
#include "modules/CoreRemote/BaseHotkeyRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/CoreRemote/ShortcutCode.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Throws for a null object or one without the interface, so the callers need no check of their
// own.
IBaseHotkeyRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<IBaseHotkeyRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

// The shortcut code rides on the row's first cell.
constexpr int cCodeRole = Qt::UserRole;

} // namespace

TBaseHotkeyRemoteConfigForm::TBaseHotkeyRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Hotkey Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);

    auto* gbHotkeys = new QGroupBox(Translate("Hotkeys"), pnlMain);
    auto* hotkeys = new QVBoxLayout(gbHotkeys);
    vleKeys = new TCommandBindingGrid(fInstance, Translate("Shortcut"), gbHotkeys);
    vleKeys->setObjectName(QStringLiteral("vleKeys"));
    hotkeys->addWidget(vleKeys);
    btnDelete = new QPushButton(Translate("Delete"), gbHotkeys);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    hotkeys->addWidget(btnDelete, 0, Qt::AlignRight);
    layout->addWidget(gbHotkeys, 1);

    auto* gbAdd = new QGroupBox(Translate("Add Hotkey"), pnlMain);
    auto* add = new QHBoxLayout(gbAdd);
    hkHotkey = new QKeySequenceEdit(gbAdd);
    hkHotkey->setObjectName(QStringLiteral("hkHotkey"));
    add->addWidget(hkHotkey, 1);
    btnAdd = new QPushButton(Translate("Add"), gbAdd);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    add->addWidget(btnAdd);
    layout->addWidget(gbAdd);

    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClicked(); });
    connect(btnDelete, &QPushButton::clicked, vleKeys, &TCommandBindingGrid::DeleteSelected);
}

// The first cell shows the text, but saving and searching use the number stored with it, so the
// text never has to be parsed back.
void TBaseHotkeyRemoteConfigForm::AddRow(std::uint16_t iCode, const QString& iCommand) {
    auto* shortcut = new QTableWidgetItem(ShortcutText(iCode));
    shortcut->setData(cCodeRole, iCode);
    vleKeys->AddBinding(shortcut, iCommand);
}

void TBaseHotkeyRemoteConfigForm::AddClicked() {
    // An empty input or a key without a code ends in the message and leaves the grid unchanged.
    const std::optional<std::uint16_t> code = ShortcutOfKeySequence(hkHotkey->keySequence());
    if (!code) {
        MessageDlgEx(Translate("Select a key first."), TMsgDlgType::mtInformation, Translate("Information"),
                     0, 0, {Translate("OK")});
        return;
    }
    int row = 0;
    // Finds the first row of this code. Without one, row ends at rowCount(), the index an appended
    // row then takes: with 3 rows it is 3, and the new row is the one selected.
    while (row < vleKeys->rowCount() && vleKeys->item(row, 0)->data(cCodeRole).toUInt() != *code)
        ++row;
    if (row == vleKeys->rowCount())
        AddRow(*code, QString());
    vleKeys->SelectBinding(row);
}

void TBaseHotkeyRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    // Emptied first, so a second load does not double the rows. Entries that share a code each get
    // a row, as AddRow makes no search.
    vleKeys->setRowCount(0);
    const IStringsPtr entries = RemoteOf(fObject)->GetShortcuts();
    for (int i = 0; i < entries->GetCount(); ++i)
        AddRow(static_cast<std::uint16_t>(entries->GetData(i)), entries->GetItem(i));
}

void TBaseHotkeyRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IStringsPtr entries = fInstance->GetFactory().CreateStrings();
    // Row order becomes entry order, and rows with an empty command are saved as well.
    for (int row = 0; row < vleKeys->rowCount(); ++row)
        entries->AddObject(vleKeys->Command(row), vleKeys->item(row, 0)->data(cCodeRole).toUInt());
    RemoteOf(fObject)->SetShortcuts(entries);
}
