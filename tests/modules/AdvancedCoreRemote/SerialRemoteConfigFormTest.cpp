/*
 * Looks up the configuration form for a serial remote, fills it from the computer's own serial
 * ports and saves it back to the remote. The port list differs between machines, so the test
 * compares the form with the port manager and has a branch for a machine without ports.
 */
#include "GUI/Settings/Remotes/BaseComPortRemoteConfigForm.h"
#include "modules/AdvancedCoreRemote/AdvancedCoreRemoteModule.h"
#include "modules/AdvancedCoreRemote/SerialRemote.h"

#include "Classes/Instance/SerialPortManager.h"
#include "Classes/RemoteFixtures.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(SerialRemoteConfigForm, OffersTheComputersPortsAndSelectsTheFirstForAnUnknownOne) {
    TRemoteFixture f;
    CreateObject<TAdvancedCoreRemoteModule>(f.fInstance)->Initialize();
    const auto remote = CreateObject<TSerialRemote>(f.fInstance);
    const auto adapter =
        std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(f.fInstance, remote));
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetFormClass().ClassName(), "TBaseComPortRemoteConfigForm");

    // Set before the form is created, so that the form has to deal with a port name it does not
    // list.
    remote->SetPort("COM99");
    const std::unique_ptr<TBaseComPortRemoteConfigForm> form(
        CreateInstanceForm<TBaseComPortRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    const QStringList ports = Lines(f.fInstance->GetSerialPortManager()->GetPortList());
    QStringList shown;
    for (int i = 0; i < form->GetPortBox()->count(); ++i)
        shown << form->GetPortBox()->itemText(i);
    EXPECT_EQ(shown, ports);
    if (ports.isEmpty()) {
        // Nothing to choose: saving leaves the port alone.
        form->Save();
        EXPECT_EQ(remote->GetPort(), "COM99");
    } else {
        EXPECT_EQ(form->GetPortBox()->currentIndex(), 0);
        // With two or more ports this differs from the preselected entry; with one port both are
        // index 0.
        form->GetPortBox()->setCurrentIndex(ports.size() - 1);
        form->Save();
        EXPECT_EQ(remote->GetPort(), ports.last());
    }
}

} // namespace
