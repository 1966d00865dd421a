#include "Classes/Instance/SerialPortManager.h"

#include "Classes/Lists/StringsAdapter.h"

#include <QFile>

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
    return ok && uart != 0;
}
