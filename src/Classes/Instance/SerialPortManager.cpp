/*
 * Finds the computer's serial ports once, at construction, and hands out one shared adapter for
 * each device. GetPort turns a name into a device path with ResolvePortName and uses that path as
 * the key of the map, so different spellings meet in the same adapter. The list of found ports
 * does not limit GetPort: a well-formed name gets an adapter even if the probe did not report it.
 */
#include "Classes/Instance/SerialPortManager.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QFile>
#include <QRegularExpression>

namespace {
constexpr int cHighestListedPort = 50;
} // namespace

TSerialPortManager::TSerialPortManager(IInstanceDataPtr iInstance, const TPortProbe& iProbe)
    : TUpdateObject(std::move(iInstance)) {
    const TPortProbe probe = iProbe ? iProbe : [](int iNumber) { return IsSerialPortAvailable(iNumber); };
    for (int number = 1; number <= cHighestListedPort; ++number)
        if (probe(number))
            fPortList << QStringLiteral("COM%1").arg(number);
}

TSerialPortManager::~TSerialPortManager() {
    // Callers may still hold adapters, so the ports are closed explicitly instead of relying on
    // the last reference to go.
    for (auto& [device, port] : fPorts)
        port->Close();
}

// The outputs count only when the result is true. "com3" gives "/dev/ttyS2" and 3; "COM0" and a
// number too large for an int are refused.
bool TSerialPortManager::ResolvePortName(const QString& iName, QString& oDevice, qint32& oNumber) {
    static const QRegularExpression cCOMName(QStringLiteral("^COM(\\d+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cDeviceName(
        QStringLiteral("^/dev/(?:(ttyS|ttyUSB|ttyACM|pts/)(\\d+)|serial/by-(?:id|path)/[A-Za-z0-9][^/]*)$"));
    if (const QRegularExpressionMatch match = cCOMName.match(iName); match.hasMatch()) {
        bool ok = false;
        oNumber = match.captured(1).toInt(&ok);
        if (!ok || oNumber < 1)
            return false;
        oDevice = QStringLiteral("/dev/ttyS%1").arg(oNumber - 1);
        return true;
    }
    const QRegularExpressionMatch match = cDeviceName.match(iName);
    if (!match.hasMatch())
        return false;
    oDevice = iName;
    bool ok = false;
    const qint32 index = match.captured(2).toInt(&ok);
    // Only ttyS devices have a COM number: "/dev/ttyS0" gives 1, "/dev/ttyUSB0" gives 0. A by-id
    // or by-path link has no digits captured, so the conversion fails and it gives 0 as well.
    oNumber = ok && match.captured(1) == QStringLiteral("ttyS") ? index + 1 : 0;
    return true;
}

IComPortPtr TSerialPortManager::GetPort(const QString& iName) {
    TUpdateLocker lock(*this);
    QString device;
    qint32 number = 0;
    if (!ResolvePortName(iName, device, number))
        throw EMessage(Translate("Invalid port: %1").arg(iName));
    // The lookup comes before the settings are read, so the name used in the first request decides
    // the section. After "COM1", a request for "/dev/ttyS0" returns the adapter made with the
    // settings of "COM1".
    if (const auto found = fPorts.find(device); found != fPorts.end())
        return found->second;
    // COM names read the section of their upper-case name, as the settings of older
    // installations are written.
    const QString section = device == iName ? iName : iName.left(3).toUpper() + iName.mid(3);
    auto port = CreateObject<TComPortAdapter>(fInstance, iName, device, number,
                                              TComPortSettings::FromConfig(fInstance, section));
    fPorts.emplace(device, port);
    return port;
}

IStringsPtr TSerialPortManager::GetPortList() {
    auto list = std::make_shared<TStringsAdapter>();
    TReadLocker lock(*this);
    for (const QString& port : fPortList)
        list->Add(port);
    return list;
}

bool TSerialPortManager::IsSerialPortAvailable(int iNumber, const QString& iClassFolder) {
    if (iNumber < 1)
        return false;
    QFile type(QStringLiteral("%1/ttyS%2/type").arg(iClassFolder).arg(iNumber - 1));
    if (!type.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const int uart = type.readAll().trimmed().toInt(&ok);
    // The file ends with a line break, hence the trimming. Text that is not a number counts as no
    // port.
    return ok && uart != 0;
}
