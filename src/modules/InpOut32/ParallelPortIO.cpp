/*
 * Turns an I/O address into a port number and a register, then passes the access to that port's
 * device. Read and Write both go through Find, which reads the kernel's base addresses anew on
 * each call, and then through Device, which opens the port on first use. An address outside the
 * known ports fails in Find, before a device is opened.
 */
#include "modules/InpOut32/ParallelPortIO.h"

#include "Classes/Object/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

TParallelPortIO::TParallelPortIO(TParallelPortOpener iOpener, QString iPortsFolder)
    : fOpener(std::move(iOpener)), fPortsFolder(std::move(iPortsFolder)) {}

TParallelPortIO::TTarget TParallelPortIO::Find(std::uint16_t iAddress) {
    static const QRegularExpression cPortFolder(QStringLiteral("^parport(\\d+)$"));
    const QDir folder(fPortsFolder);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = cPortFolder.match(name);
        if (!match.hasMatch())
            continue;
        QFile file(folder.filePath(name + QStringLiteral("/base-addr")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The first number is the base of the standard registers.
        bool ok = false;
        // The numbers may be separated by tabs, which simplified() turns into single spaces:
        // "888\t1912" gives 888.
        const int base = QString::fromLatin1(file.readAll()).simplified().section(' ', 0, 0).toInt(&ok);
        if (!ok || iAddress < base || iAddress > base + 2)
            continue;
        // The cast relies on the order of TRegister matching the register offsets: with base 888,
        // address 890 has offset 2 and becomes prControl.
        return {match.captured(1).toInt(), TRegister(iAddress - base)};
    }
    throw EMessage(QStringLiteral("No parallel port register has the I/O address $%1.")
                       .arg(QStringLiteral("%1").arg(iAddress, 4, 16, QLatin1Char('0')).toUpper()));
}

IParallelPortDevice& TParallelPortIO::Device(int iPort) {
    // If the opener throws, the map keeps an empty pointer, so the next access tries to open the
    // port again.
    IParallelPortDevicePtr& device = fDevices[iPort];
    if (!device)
        device = fOpener(iPort);
    return *device;
}

void TParallelPortIO::Check(std::uint16_t iAddress) {
    // Only the lookup and its exception matter here; the device is not opened.
    Find(iAddress);
}

std::uint8_t TParallelPortIO::Read(std::uint16_t iAddress) {
    const TTarget target = Find(iAddress);
    IParallelPortDevice& device = Device(target.fPort);
    switch (target.fRegister) {
    case TRegister::prData:
        return device.ReadData();
    case TRegister::prStatus:
        return device.ReadStatus();
    case TRegister::prControl:
        return device.ReadControl();
    }
    return 0;
}

void TParallelPortIO::Write(std::uint16_t iAddress, std::uint8_t iValue) {
    const TTarget target = Find(iAddress);
    IParallelPortDevice& device = Device(target.fPort);
    switch (target.fRegister) {
    case TRegister::prData:
        device.WriteData(iValue);
        return;
    case TRegister::prStatus:
        throw EMessage(QStringLiteral("The status register of a parallel port cannot be written."));
    case TRegister::prControl:
        device.WriteControl(iValue);
        return;
    }
}
