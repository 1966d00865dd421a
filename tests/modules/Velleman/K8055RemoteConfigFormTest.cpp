#include "modules/Velleman/K8055RemoteConfigForm.h"
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include "modules/RemoteDialogFixture.h"

#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using K8055RemoteConfigForm = TRemoteDialogFixture<TK8055Remote>;

// The real program's configuration utility with a K8055 remote: its dialog shows the address,
// the interval and five inputs a side, keeps the numbers in their ranges, and OK stores what
// it shows.
TEST_F(K8055RemoteConfigForm, TheDialogShowsFiveInputsASideAndOkStoresAddressIntervalAndCommands) {
    Start("Type=K8055\r\nDeviceAddress=2\r\nUpdateInterval=50\r\nPort1on=ONE ON\r\nPort5off=FIVE OFF\r\n",
          nullptr, "TK8055RemoteConfigForm");
    Configure<TK8055RemoteConfigForm>([](TK8055RemoteConfigForm& iDialog) {
        EXPECT_EQ(iDialog.windowTitle(), "Configure K8055 Remote");
        EXPECT_EQ(iDialog.GetDeviceAddressBox()->value(), 2);
        EXPECT_EQ(iDialog.GetUpdateIntervalBox()->value(), 50);
        const QStringList inputs{"Input 1", "Input 2", "Input 3", "Input 4", "Input 5"};
        EXPECT_EQ(Column(iDialog.GetOnEditor(), 0), inputs);
        EXPECT_EQ(Column(iDialog.GetOffEditor(), 0), inputs);
        EXPECT_EQ(Column(iDialog.GetOnEditor(), 1), (QStringList{"ONE ON", "", "", "", ""}));
        EXPECT_EQ(Column(iDialog.GetOffEditor(), 1), (QStringList{"", "", "", "", "FIVE OFF"}));
        StepShot(&iDialog, "k8055-1");
        iDialog.GetDeviceAddressBox()->setValue(7);
        EXPECT_EQ(iDialog.GetDeviceAddressBox()->value(), 3);
        iDialog.GetUpdateIntervalBox()->setValue(5000);
        EXPECT_EQ(iDialog.GetUpdateIntervalBox()->value(), 1000);
        iDialog.GetUpdateIntervalBox()->stepDown();
        EXPECT_EQ(iDialog.GetUpdateIntervalBox()->value(), 990);
        iDialog.GetOnEditor()->SetCommand(0, "");
        iDialog.GetOnEditor()->SetCommand(2, "THREE ON");
    });
    EXPECT_EQ(fRemote->GetDeviceAddress(), 3);
    EXPECT_EQ(fRemote->GetUpdateInterval(), 990);
    EXPECT_EQ(fRemote->GetCommand(1, true), "");
    EXPECT_EQ(fRemote->GetCommand(3, true), "THREE ON");
    EXPECT_EQ(fRemote->GetCommand(5, false), "FIVE OFF");
}

} // namespace
