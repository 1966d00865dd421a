/*
 * Tests of the form that edits a hotkey remote's shortcuts, run against real remotes on a fixture
 * instance. Entries travel from numbered configuration lines through the remote into the form's
 * table, are edited there with the key field and the buttons, and reach the remote again through
 * Save. One test checks only which form class is found for a remote, another that the add button
 * refuses an empty key field.
 */
#include "modules/CoreRemote/BaseHotkeyRemoteConfigForm.h"

#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/CoreRemote/CoreRemoteModule.h"
#include "modules/CoreRemote/HotkeyRemote.h"
#include "modules/CoreRemote/ShortcutCode.h"
#include "modules/CoreRemote/SystemHotkeyRemote.h"

#include "Classes/RemoteFixtures.h"
#include "GUI/GUITestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int cVirtualF5 = 0x74;

// Joins both columns of a row as "shortcut=action". The action comes from the combo box set into
// the cell, not from a table item, so item(iRow, 1) would not give it.
QString RowText(QTableWidget* iKeys, int iRow) {
    return iKeys->item(iRow, 0)->text() + "=" +
           static_cast<QComboBox*>(iKeys->cellWidget(iRow, 1))->currentText();
}

TEST(BaseHotkeyRemoteConfigForm, BothKindsGetTheDialog) {
    TRemoteFixture f;
    CreateObject<TCoreRemoteModule>(f.fInstance)->Initialize();
    // The casts give the braced list a single element type; two different pointer types would not
    // compile here.
    for (const IInterfacePtr& remote :
         {std::static_pointer_cast<IInterface>(CreateObject<THotkeyRemote>(f.fInstance)),
          std::static_pointer_cast<IInterface>(CreateObject<TSystemHotkeyRemote>(f.fInstance))}) {
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(f.fInstance, remote));
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetFormClass().ClassName(), "TBaseHotkeyRemoteConfigForm");
    }
}

// The rows show the entries in order, duplicates of a loaded list too; a shortcut already
// listed selects its row instead of adding one, a new one adds an empty row; deleting and
// saving hand the rows back in order.
TEST(BaseHotkeyRemoteConfigForm, EditsTheEntriesRowByRow) {
    TRemoteFixture f;
    const auto remote = CreateObject<THotkeyRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line :
         {QStringLiteral("Key0=%1").arg(cVirtualF5 | cShortcutCtrl), QStringLiteral("Action0=ON AIR"),
          QStringLiteral("Key1=65"), QStringLiteral("Action1=OFF AIR"), QStringLiteral("Key2=65"),
          QStringLiteral("Action2=PFL PLAYER 1-1 START")})
        values->Add(line);
    remote->SetConfig(values);
    // Declared after the fixture and the remote, so the form is destroyed before them.
    const std::unique_ptr<TBaseHotkeyRemoteConfigForm> form(
        CreateInstanceForm<TBaseHotkeyRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    QTableWidget* keys = form->GetKeys();
    // Stops the test here on a wrong count, as RowText dereferences the row's cells unchecked.
    ASSERT_EQ(keys->rowCount(), 3);
    EXPECT_EQ(RowText(keys, 0), "Ctrl+F5=ON AIR");
    EXPECT_EQ(RowText(keys, 2), "A=PFL PLAYER 1-1 START");

    form->GetHotkey()->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F5));
    form->GetAddButton()->click();
    EXPECT_EQ(keys->rowCount(), 3);
    EXPECT_EQ(keys->currentRow(), 0);
    form->GetHotkey()->setKeySequence(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F12));
    form->GetAddButton()->click();
    ASSERT_EQ(keys->rowCount(), 4);
    EXPECT_EQ(keys->currentRow(), 3);
    EXPECT_EQ(RowText(keys, 3), "Shift+Alt+F12=");
    static_cast<QComboBox*>(keys->cellWidget(3, 1))->setEditText("CARTWALL 1 START");

    // Removes "A=OFF AIR", the first of the two rows for A. The other one moves up from row 2 to 1
    // and the new row from 3 to 2, which are the indexes read after saving.
    keys->selectRow(1);
    form->GetDeleteButton()->click();
    form->Save();
    const IStringsPtr entries = remote->GetShortcuts();
    ASSERT_EQ(entries->GetCount(), 3);
    EXPECT_EQ(entries->GetData(0), std::uint32_t(cVirtualF5 | cShortcutCtrl));
    EXPECT_EQ(entries->GetItem(1), "PFL PLAYER 1-1 START");
    // F12 lies seven keys after F5: 0x74 + 7 = 0x7B, with the modifier bits added.
    EXPECT_EQ(entries->GetData(2), std::uint32_t(0x7B | cShortcutShift | cShortcutAlt));
    EXPECT_EQ(entries->GetItem(2), "CARTWALL 1 START");
}

TEST(BaseHotkeyRemoteConfigForm, AddingWithoutAShortcutAsksForAKey) {
    TRemoteFixture f;
    const auto remote = CreateObject<THotkeyRemote>(f.fInstance);
    const std::unique_ptr<TBaseHotkeyRemoteConfigForm> form(
        CreateInstanceForm<TBaseHotkeyRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    QString shown;
    // Must be queued before the click, which returns only once the message is closed. The timer
    // then fires inside the dialog's event loop, notes the text and presses the first button.
    QTimer::singleShot(0, [&] {
        ProcessEventsUntil([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto* message = dynamic_cast<TMessageForm*>(QApplication::activeModalWidget())) {
            shown = message->Message->text();
            message->GetButtons().at(0)->click();
        }
    });
    form->GetAddButton()->click();
    EXPECT_EQ(shown, "Select a key first.");
    EXPECT_EQ(form->GetKeys()->rowCount(), 0);
}

} // namespace
