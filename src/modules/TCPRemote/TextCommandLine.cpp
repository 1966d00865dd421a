/*
 * Extracts the command from a received text line and compares two secrets byte by byte without an
 * early exit.
 */
#include "modules/TCPRemote/TextCommandLine.h"

#include <algorithm>

QString CommandOfLine(const QString& iLine, const QString& iPrefix) {
    if (iPrefix.isEmpty())
        return iLine;
    // With the prefix "OND", "OND STOP" gives "STOP", while "ONDSTOP" and "ond STOP" are dropped.
    const QString head = iPrefix + QLatin1Char(' ');
    if (!iLine.startsWith(head, Qt::CaseSensitive))
        return QString();
    return iLine.mid(head.size());
}

bool SameSecret(const QByteArray& iLeft, const QByteArray& iRight) {
    // Without this, "ab" would equal "ab" plus a zero byte, since missing bytes count as 0.
    unsigned difference = iLeft.size() == iRight.size() ? 0 : 1;
    const qsizetype length = std::max(iLeft.size(), iRight.size());
    for (qsizetype i = 0; i < length; ++i) {
        const auto left = static_cast<unsigned char>(i < iLeft.size() ? iLeft.at(i) : 0);
        const auto right = static_cast<unsigned char>(i < iRight.size() ? iRight.at(i) : 0);
        difference |= unsigned(left ^ right);
    }
    return difference == 0;
}
