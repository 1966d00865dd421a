/*
 * Asks the RealtimeKit service over D-Bus to give one thread real-time scheduling. The request
 * connects, reads the service's limits, fits the priority and this process's RLIMIT_RTTIME to
 * them, and only then asks for the grant. Each step that fails for good returns its reason as
 * text.
 */
#include "Platform/Sound/Render/RealtimeKit.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>

#include <algorithm>
#include <sys/resource.h>

namespace {

const QString cService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString cPath = QStringLiteral("/org/freedesktop/RealtimeKit1");

QDBusMessage Call(QDBusConnection& iBus, const QString& iInterface, const QString& iMethod,
                  const QVariantList& iArguments, int iTimeoutMs) {
    QDBusMessage call = QDBusMessage::createMethodCall(cService, cPath, iInterface, iMethod);
    call.setArguments(iArguments);
    return iBus.call(call, QDBus::Block, iTimeoutMs);
}

// A property of the service; an invalid value when it does not tell.
QVariant Property(QDBusConnection& iBus, const QString& iName, int iTimeoutMs) {
    const QDBusMessage reply = Call(iBus, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {cService, iName}, iTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Properties.Get wraps its result in a D-Bus variant, so the value is unwrapped twice: the
    // argument to QDBusVariant, then that to the QVariant inside.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

} // namespace

QString RequestRealTimeFromRealtimeKit(pid_t iThread, int iPriority, int iTimeoutMs, int& oPriority) {
    // Cleared first, so that each early return leaves 0 for "nothing granted".
    oPriority = 0;
    // A connection of its own, closed again: the request is made once per render thread.
    const QString name = QStringLiteral("ondalis-realtime-%1").arg(iThread);
    // The address as the environment gives it now (the bus library reads it only once).
    QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        address = QStringLiteral("unix:path=/run/dbus/system_bus_socket");
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    // Drops the connection's name on every way out. The connection itself closes once its last
    // QDBusConnection goes: bus, which is destroyed after closer.
    const struct TClose {
        QString Name;
        ~TClose() { QDBusConnection::disconnectFromBus(Name); }
    } closer{name};
    if (!bus.isConnected())
        return QStringLiteral("no system bus (%1)").arg(bus.lastError().message());
    // An unreadable maximum leaves the wish as it is. A wish of 8 stays 8 under a maximum of 20
    // and becomes 5 under a maximum of 5.
    int priority = iPriority;
    if (const QVariant maximum = Property(bus, QStringLiteral("MaxRealtimePriority"), iTimeoutMs);
        maximum.isValid())
        priority = std::min(priority, maximum.toInt());
    if (priority < 1)
        return QStringLiteral("the real-time broker grants no real-time priority");
    // The broker refuses a process whose real-time threads could run without bound.
    if (const QVariant most = Property(bus, QStringLiteral("RTTimeUSecMax"), iTimeoutMs); most.isValid()) {
        rlimit limit{};
        const auto allowed = rlim_t(std::max<qlonglong>(most.toLongLong(), 1));
        // The limit holds for the whole process and is only ever lowered here: a hard limit
        // already within the allowed time stays, together with its soft limit.
        if (getrlimit(RLIMIT_RTTIME, &limit) == 0 &&
            (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > allowed)) {
            limit.rlim_cur = allowed;
            limit.rlim_max = allowed;
            setrlimit(RLIMIT_RTTIME, &limit);
        }
    }
    // D-Bus arguments are typed, so the thread id and the priority are given the exact widths of
    // the method's signature, unsigned 64 and 32 bits.
    const QDBusMessage reply =
        Call(bus, cService, QStringLiteral("MakeThreadRealtime"),
             {QVariant::fromValue(quint64(iThread)), QVariant::fromValue(quint32(priority))}, iTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("the real-time broker refused (%1)").arg(reply.errorMessage());
    oPriority = priority;
    return {};
}
