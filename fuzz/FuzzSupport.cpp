/*
 * Broken properties, failed internal checks and file errors all end in the one abort of
 * FuzzFailure. The temporary folder and the list of end callbacks are made at first use and last
 * across inputs, so a later input overwrites files of the same name.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

void FuzzFailure(const char* iWhat, const QString& iDetail) {
    std::fprintf(stderr, "fuzz failure: %s\n", iWhat);
    // Control characters other than line breaks, shown as escapes so that none cuts the text.
    QString detail;
    // A tab comes out as \x09, and a NUL as \x00, which would otherwise end the %s output early.
    for (const QChar c : iDetail)
        detail += c.unicode() < 0x20 && c != u'\n'
                      ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                      : QString(c);
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

void FuzzRejected(const Exception& iError) {
    if (dynamic_cast<const EAssertionFailed*>(&iError))
        FuzzFailure("a reader failed an internal check", iError.Message());
}

namespace {

std::vector<std::function<void()>>& Ends() {
    static std::vector<std::function<void()>> ends;
    return ends;
}

} // namespace

void FuzzAtEnd(std::function<void()> iEnd) {
    Ends().push_back(std::move(iEnd));
}

void FuzzEnd() {
    std::vector<std::function<void()>>& ends = Ends();
    // Each callback leaves the list before it runs, so it may register another, which then runs
    // next, and a second FuzzEnd repeats none.
    while (!ends.empty()) {
        const std::function<void()> end = std::move(ends.back());
        ends.pop_back();
        end();
    }
}

QString FuzzFolder() {
    static const QTemporaryDir folder;
    if (!folder.isValid())
        FuzzFailure("no temporary folder", folder.errorString());
    return folder.path();
}

QString FuzzWriteFile(const QString& iName, const QByteArray& iBytes) {
    const QString path = FuzzFolder() + QLatin1Char('/') + iName;
    QFile file(path);
    // Truncating keeps a shorter input free of the previous one's tail. A folder within iName must
    // already exist.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(iBytes) != iBytes.size())
        FuzzFailure("cannot write the input file", path);
    return path;
}
