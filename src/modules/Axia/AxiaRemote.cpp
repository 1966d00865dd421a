/*
 * Turns the pin reports of a GPO node into commands. The settings side edits one table of command
 * texts and publishes immutable copies of it; the receiving side takes the current copy, splits
 * its buffer into lines and runs the command of each upper-case pin letter. The same table is
 * stored as one configuration string per port, pin and level.
 */
#include "modules/Axia/AxiaRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Storage/ConfigValues.h"

#include <QRegularExpression>

namespace {

// Indexed by the table's level, so Low must stay first. The names are also part of the stored
// keys.
const std::array<QString, 2> cLevelNames{QStringLiteral("Low"), QStringLiteral("High")};

// Takes indexes from 0 but writes the port from 1: port 2, pin 1, level 1 gives "OFF3High".
QString EventKey(int iPort, int iPin, int iLevel) {
    return TTCPAxiaRemote::PinNames()[std::size_t(iPin)] + QString::number(iPort + 1) +
           cLevelNames[std::size_t(iLevel)];
}

} // namespace

TTCPAxiaRemote::TTCPAxiaRemote(const IInstanceDataPtr& iInstance) : TBaseTCPRemote(iInstance, cDefaultPort) {}

const std::array<QString, cAxiaPinCount>& TTCPAxiaRemote::PinNames() {
    static const std::array<QString, cAxiaPinCount> cNames{QStringLiteral("ON"), QStringLiteral("OFF"),
                                                           QStringLiteral("PREV"), QStringLiteral("START"),
                                                           QStringLiteral("STOP")};
    return cNames;
}

void TTCPAxiaRemote::AfterConstruction() {
    TBaseTCPRemote::AfterConstruction();
    // Over the stored field's default, which the base has just set; the threads see it at
    // the next update, before anything can make the remote want a connection.
    fHost = QStringLiteral("127.0.0.1");
}

TAxiaEvents TTCPAxiaRemote::GetEvents() {
    return GetLocked(fEvents);
}

void TTCPAxiaRemote::SetEvents(const TAxiaEvents& iValue) {
    TUpdateLocker lock(*this);
    fEvents = iValue;
    fChanged |= cdAll;
}

// Makes a new table and never alters the published one, so a ProcessInBuffer call already running
// finishes with the table it took.
void TTCPAxiaRemote::DoPublishSettings() {
    TBaseTCPRemote::DoPublishSettings();
    fPublishedEvents = std::make_shared<const TAxiaEvents>(fEvents);
}

// Only commands that are set get written; DoSetConfig reads a missing key as empty, which restores
// the rest.
void TTCPAxiaRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseTCPRemote::DoGetConfig(iValues);
    for (int port = 0; port < cAxiaPortCount; ++port)
        for (int pin = 0; pin < cAxiaPinCount; ++pin)
            for (int level = 0; level < 2; ++level) {
                const QString& command = fEvents[std::size_t(port)][std::size_t(pin)][std::size_t(level)];
                if (!command.isEmpty())
                    iValues->WriteString(EventKey(port, pin, level), command);
            }
}

void TTCPAxiaRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseTCPRemote::DoSetConfig(iValues);
    // Checked before the events are read, so a refused port leaves the command table as it was.
    if (fPort < 0 || fPort > 65535)
        throw ERangeError(QStringLiteral("Axia: Port %1 is outside 0 to 65535").arg(fPort));
    for (int port = 0; port < cAxiaPortCount; ++port)
        for (int pin = 0; pin < cAxiaPinCount; ++pin)
            for (int level = 0; level < 2; ++level)
                fEvents[std::size_t(port)][std::size_t(pin)][std::size_t(level)] =
                    iValues->ReadString(EventKey(port, pin, level), QString());
}

void TTCPAxiaRemote::AfterConnect() {
    TBaseTCPRemote::AfterConnect();
    SendString(QByteArrayLiteral("ADD GPO\r\n"));
}

void TTCPAxiaRemote::ProcessInBuffer() {
    std::shared_ptr<const TAxiaEvents> events;
    {
        // The lock covers just the copying of the pointer; commands run after it is released and
        // cannot hold up a change of settings.
        std::lock_guard lock(fSettingsLock);
        events = fPublishedEvents;
    }
    QByteArray line;
    while (TakeLine(line, QByteArrayLiteral("\n")))
        if (!line.isEmpty())
            ProcessLine(line, *events);
}

void TTCPAxiaRemote::ProcessLine(const QByteArray& iLine, const TAxiaEvents& iEvents) {
    // The pattern is open at its end, so a carriage return or more text after the five letters
    // does no harm. "GPO 3 hHlll" gives port 3 and runs only the High command of pin index 1,
    // entry [2][1][1].
    static const QRegularExpression cGPO(QStringLiteral("^GPO\\s+(\\d+)\\s+([hHlL]{%1})").arg(cAxiaPinCount));
    const QRegularExpressionMatch match = cGPO.match(AnsiToString(iLine));
    if (!match.hasMatch())
        return;
    // The pattern admits digits only, so the conversion fails just for a number too large for an
    // int.
    bool ok = false;
    const int port = match.captured(1).toInt(&ok);
    if (!ok) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            QStringLiteral("Axia: '%1' is not a valid integer value").arg(match.captured(1)));
        return;
    }
    if (port < 1 || port > cAxiaPortCount)
        return;
    const QString pins = match.captured(2);
    for (int pin = 0; pin < cAxiaPinCount; ++pin) {
        const QChar letter = pins.at(pin);
        if (letter == QLatin1Char('H') || letter == QLatin1Char('L'))
            ExecuteCommand(
                iEvents[std::size_t(port - 1)][std::size_t(pin)][letter == QLatin1Char('H') ? 1 : 0]);
    }
}
