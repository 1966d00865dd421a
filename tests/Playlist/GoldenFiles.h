#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include "TargetPaths.h"

// Golden files of the playlist tests: the data folder, its bytes, and where two byte
// strings first differ.

inline QString PlaylistTestData(const char* iName) {
    return ONDALIS_TEST_DATA + QStringLiteral("/") + QString::fromUtf8(iName);
}

inline QByteArray ReadFileBytes(const QString& iFilename) {
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << iFilename.toStdString();
        return {};
    }
    return file.readAll();
}

// Empty when the bytes are equal; otherwise where they first differ, with that line of
// each, CR and LF shown.
inline QString ByteDifference(const QByteArray& iActual, const QByteArray& iExpected) {
    if (iActual == iExpected)
        return {};
    qsizetype at = 0;
    while (at < iActual.size() && at < iExpected.size() && iActual[at] == iExpected[at])
        ++at;
    const qsizetype lineStart = iExpected.lastIndexOf('\n', at - 1) + 1;
    const auto lineOf = [lineStart](const QByteArray& iText) {
        const qsizetype end = iText.indexOf('\n', lineStart);
        QByteArray line = iText.mid(lineStart, end < 0 ? -1 : end - lineStart + 1);
        return QString::fromUtf8(line.replace("\r", "\\r").replace("\n", "\\n"));
    };
    return QStringLiteral(
               "%1 bytes, expected %2; first difference at byte %3, line %4:\n  actual:   %5\n  expected: %6")
        .arg(iActual.size())
        .arg(iExpected.size())
        .arg(at)
        .arg(iExpected.left(at).count('\n') + 1)
        .arg(lineOf(iActual), lineOf(iExpected));
}
