#include "modules/WMClient/WMClientRemoteConfigForm.h"

#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/WMClient/WMClientModule.h"

#include "Classes/RemoteFixtures.h"
#include "GUI/GUITestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString RowText(QTableWidget* iMessages, int iRow) {
    return iMessages->item(iRow, 0)->text() + "=" +
           static_cast<QComboBox*>(iMessages->cellWidget(iRow, 1))->currentText();
}

TEST(WMClientRemoteConfigForm, TheModuleOffersTheDialogForTheRemote) {
    TRemoteFixture f;
    CreateObject<TWMClientModule>(f.fInstance)->Initialize();
    const auto adapter = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(
        FindConfigFormAdapter(f.fInstance, CreateObject<TWMClientRemote>(f.fInstance)));
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetFormClass().ClassName(), "TWMClientRemoteConfigForm");
}

// The rows show the bindings in order; "Add" works only with both numbers given, selects the
// row of a binding that has one and appends an empty row otherwise; deleting and saving hand
// the rows back, a row without a command dropped, and the names through the setters.
TEST(WMClientRemoteConfigForm, EditsTheBindingsAndTheNames) {
    TRemoteFixture f;
    const auto remote = CreateObject<TWMClientRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    values->SetText("WindowName=GPIO Bridge\nRegisterMessage=R\nUnregisterMessage=U\nSetOutputMessage=S\n"
                    "Input3_1=ON AIR\nInput3_0=OFF AIR\nInput4_1=MARK");
    remote->SetConfig(values);
    const std::unique_ptr<TWMClientRemoteConfigForm> form(
        CreateInstanceForm<TWMClientRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    EXPECT_EQ(form->windowTitle(), "WMClient Configuration");
    ASSERT_EQ(form->GetPages()->count(), 2);
    EXPECT_EQ(form->GetPages()->tabText(0), "Messages");
    EXPECT_EQ(form->GetPages()->tabText(1), "Settings");
    QTableWidget* messages = form->GetMessages();
    ASSERT_EQ(messages->rowCount(), 3);
    EXPECT_EQ(RowText(messages, 0), "3_1=ON AIR");
    EXPECT_EQ(RowText(messages, 2), "4_1=MARK");
    EXPECT_EQ(form->GetWindowNameEdit()->text(), "GPIO Bridge");
    EXPECT_EQ(form->GetSetOutputMessageEdit()->text(), "S");

    EXPECT_FALSE(form->GetAddButton()->isEnabled());
    // What is typed is numbers only.
    QTest::keyClicks(form->GetInputEdit(), "x3");
    EXPECT_EQ(form->GetInputEdit()->text(), "3");
    EXPECT_FALSE(form->GetAddButton()->isEnabled());
    form->GetValueEdit()->setText("0");
    ASSERT_TRUE(form->GetAddButton()->isEnabled());
    form->GetAddButton()->click();
    EXPECT_EQ(messages->rowCount(), 3);
    EXPECT_EQ(messages->currentRow(), 1);
    form->GetInputEdit()->setText("12");
    form->GetValueEdit()->setText("5");
    form->GetAddButton()->click();
    ASSERT_EQ(messages->rowCount(), 4);
    EXPECT_EQ(messages->currentRow(), 3);
    EXPECT_EQ(RowText(messages, 3), "12_5=");
    form->GetValueEdit()->setText("6");
    form->GetAddButton()->click();
    ASSERT_EQ(messages->rowCount(), 5);
    static_cast<QComboBox*>(messages->cellWidget(3, 1))->setEditText("CART 1 START");

    messages->selectRow(0);
    form->GetDeleteButton()->click();
    form->GetRegisterMessageEdit()->setText("R2");
    form->GetUnregisterMessageEdit()->setText("U2");
    form->Save();
    EXPECT_EQ(remote->GetMessages()->GetText(), "3_0=OFF AIR\r\n4_1=MARK\r\n12_5=CART 1 START\r\n");
    EXPECT_EQ(remote->GetRegisterMessage(), "R2");
    EXPECT_EQ(remote->GetUnregisterMessage(), "U2");
    EXPECT_EQ(remote->GetWindowName(), "GPIO Bridge");
}

} // namespace
