#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

class QComboBox;

// The serial ports that the port manager lists, as a remote dialog offers them.
void FillSerialPorts(QComboBox* ioBox, const IInstanceDataPtr& iInstance);
// The remote's port, or the first listed when it is not among them.
void SelectSerialPort(QComboBox* ioBox, const QString& iPort);
