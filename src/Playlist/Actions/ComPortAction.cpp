/*
 * Turns the action's text into bytes, either literal or written in hexadecimal, and sends them
 * through the instance's shared serial port.
 */
#include "Playlist/Actions/ComPortAction.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"

#include <cctype>

QString TComPortAction::GetCaption() {
    return QStringLiteral("%1 (%2, %3)").arg(GetObjectClassDescription(), GetPort(), GetData());
}

QByteArray TComPortAction::DataBytes(const QString& iData) {
    const QByteArray data = StringToAnsi(iData);
    if (!data.startsWith('$'))
        return data;
    const QByteArray rest = data.mid(1);
    // Only one "$" is removed, so "$$41" sends the three characters "$41".
    if (rest.startsWith('$'))
        return rest;
    QByteArray bytes;
    // A single character left at the end is dropped.
    for (qsizetype i = 0; i + 1 < rest.size(); i += 2) {
        const QByteArray pair = rest.mid(i, 2);
        // Both characters are checked first because toInt would also accept a sign, as in "+5".
        // The cast matters because isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])))
            throw EMessage(QStringLiteral("'$%1' is not a valid integer value").arg(AnsiToString(pair)));
        bytes.append(char(pair.toInt(nullptr, 16)));
    }
    return bytes;
}

void TComPortAction::DoExecute(qint32, qint32) {
    const QByteArray bytes = DataBytes(fData);
    // Empty data, or a lone "$", ends here before the port is even looked up.
    if (bytes.isEmpty())
        return;
    fInstance->GetSerialPortManager()->GetPort(fPort)->SendStr(bytes);
}
