/*
 * Fills a combo box with port names and selects one by its text, so filling has to come before
 * selecting.
 */
#include "GUI/Settings/Remotes/SerialPortChoice.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"

#include <QComboBox>

void FillSerialPorts(QComboBox* ioBox, const IInstanceDataPtr& iInstance) {
    const IStringsPtr ports = iInstance->GetSerialPortManager()->GetPortList();
    // Entries are appended; what the box already holds stays.
    for (int i = 0; i < ports->GetCount(); ++i)
        ioBox->addItem(ports->GetItem(i));
}

void SelectSerialPort(QComboBox* ioBox, const QString& iPort) {
    const int index = ioBox->findText(iPort);
    ioBox->setCurrentIndex(index >= 0 ? index : 0);
}
