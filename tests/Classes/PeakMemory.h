#pragma once

#include <QFile>
#include <QString>

// A size of a process in MiB, as the kernel counts it: the field iField ("VmHWM:", "VmRSS:")
// of /proc/<process>/status, iProcess "self" or a process ID; 0 where it does not tell.
inline double StatusMiB(const QByteArray& iField, const QString& iProcess) {
    QFile status(QStringLiteral("/proc/%1/status").arg(iProcess));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(iField))
            return line.mid(iField.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The peak resident memory of a process, in MiB (VmHWM).
inline double PeakResidentMiB(const QString& iProcess = QStringLiteral("self")) {
    return StatusMiB("VmHWM:", iProcess);
}

// The resident memory of a process now, in MiB (VmRSS).
inline double ResidentMiB(const QString& iProcess = QStringLiteral("self")) {
    return StatusMiB("VmRSS:", iProcess);
}

// This process's peak starts again from what it holds now; false where the kernel does not
// allow it.
inline bool ResetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// How far this process's resident memory rose above what it held before iWork, at its peak,
// in MB (10^6 bytes); -1 where the kernel does not let the peak start again.
template <class F>
double PeakGrowthMB(F&& iWork) {
    if (!ResetPeakResident())
        return -1;
    const double before = PeakResidentMiB();
    iWork();
    return (PeakResidentMiB() - before) * 1.048576;
}
