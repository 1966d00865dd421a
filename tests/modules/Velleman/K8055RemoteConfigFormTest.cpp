#include "modules/Velleman/K8055RemoteConfigForm.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Column(const QTableWidget* iEditor, int iColumn) {
    QStringList texts;
    for (int row = 0; row < iEditor->rowCount(); ++row)
        texts << iEditor->item(row, iColumn)->text();
    return texts;
}

// The configuration utility's instance of the real program with a K8055 remote: its dialog,
// as the page "Remote Control" finds it, shows the address, the interval and five inputs a
// side, keeps the numbers in their ranges, and OK stores what it shows.
TEST(K8055RemoteConfigForm, TheDialogShowsFiveInputsASideAndOkStoresAddressIntervalAndCommands) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    {
        QFile file(root.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\nType=K8055\r\nDeviceAddress=2\r\nUpdateInterval=50\r\nPort1on=ONE ON\r\n"
                   "Port5off=FIVE OFF\r\n");
    }
    auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QStringLiteral("config"), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    {
        ASSERT_EQ(instance->GetRemoteController()->GetCount(), 1);
        const auto remote =
            std::dynamic_pointer_cast<IK8055Remote>(instance->GetRemoteController()->GetItem(0));
        ASSERT_NE(remote, nullptr);
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(instance, remote);
        const auto form = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(adapter);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->GetFormClass().ClassName(), "TK8055RemoteConfigForm");
        TModalScript script({[](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TK8055RemoteConfigForm*>(iWindow);
            ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
            EXPECT_EQ(dialog->windowTitle(), "Configure K8055 Remote");
            EXPECT_EQ(dialog->GetDeviceAddressBox()->value(), 2);
            EXPECT_EQ(dialog->GetUpdateIntervalBox()->value(), 50);
            const QStringList inputs{"Input 1", "Input 2", "Input 3", "Input 4", "Input 5"};
            EXPECT_EQ(Column(dialog->GetOnEditor(), 0), inputs);
            EXPECT_EQ(Column(dialog->GetOffEditor(), 0), inputs);
            EXPECT_EQ(Column(dialog->GetOnEditor(), 1), (QStringList{"ONE ON", "", "", "", ""}));
            EXPECT_EQ(Column(dialog->GetOffEditor(), 1), (QStringList{"", "", "", "", "FIVE OFF"}));
            StepShot(iWindow, "k8055-1");
            dialog->GetDeviceAddressBox()->setValue(7);
            EXPECT_EQ(dialog->GetDeviceAddressBox()->value(), 3);
            dialog->GetUpdateIntervalBox()->setValue(5000);
            EXPECT_EQ(dialog->GetUpdateIntervalBox()->value(), 1000);
            dialog->GetUpdateIntervalBox()->stepDown();
            EXPECT_EQ(dialog->GetUpdateIntervalBox()->value(), 990);
            dialog->GetOnEditor()->SetCommand(0, "");
            dialog->GetOnEditor()->SetCommand(2, "THREE ON");
            dialog->GetOkButton()->click();
        }});
        EXPECT_TRUE(adapter->ConfigureObject(instance, remote, nullptr));
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_EQ(remote->GetDeviceAddress(), 3);
        EXPECT_EQ(remote->GetUpdateInterval(), 990);
        EXPECT_EQ(remote->GetCommand(1, true), "");
        EXPECT_EQ(remote->GetCommand(3, true), "THREE ON");
        EXPECT_EQ(remote->GetCommand(5, false), "FIVE OFF");
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(20)));
}

} // namespace
