/*
 * Splits a command line text into arguments and writes arguments back into such a text.
 * NextCmdLineArg does all the splitting: counting and indexing start a cursor at 0 and call it
 * repeatedly, the first call consuming the program path. The variants without a text rebuild one
 * from the kernel's argument list through QuoteCmdLineArg, so the quoting must stay the exact
 * inverse of the scanner.
 */
#include "Classes/Instance/CommandLine.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool AtEnd(const QString& iText, qsizetype iPos) {
    return iPos >= iText.size() || iText.at(iPos).unicode() == 0;
}

// Tabs, line breaks and other control characters separate arguments too; NUL is left out because
// it ends the text.
bool IsBlank(QChar iChar) {
    return iChar.unicode() >= 1 && iChar.unicode() <= 32;
}

// Skips the program path and iCount arguments; false when the text ended first.
bool SkipArgs(const QString& iCmdLine, qsizetype& ioCursor, int iCount) {
    qsizetype length = 0;
    // The program path counts as one of the iCount arguments, so a count of 1 skips just the path.
    for (int i = 0; i < iCount; ++i)
        if (!NextCmdLineArg(iCmdLine, ioCursor, nullptr, length))
            return false;
    return true;
}

} // namespace

bool NextCmdLineArg(const QString& iText, qsizetype& ioCursor, QString* oBuffer, qsizetype& oLength) {
    qsizetype pos = std::max<qsizetype>(ioCursor, 0);
    oLength = 0;
    while (!AtEnd(iText, pos) && IsBlank(iText.at(pos)))
        ++pos;
    if (AtEnd(iText, pos)) {
        ioCursor = std::min(pos, iText.size());
        return false;
    }

    QString argument;
    bool quoted = false;
    while (!AtEnd(iText, pos)) {
        const QChar c = iText.at(pos);
        // Backslashes are special only before a quote: three and a quote give one backslash and a
        // literal quote, while two and a quote give one backslash and leave the quote to group
        // blanks.
        if (c == u'\\') {
            qsizetype run = 0;
            while (!AtEnd(iText, pos) && iText.at(pos) == u'\\') {
                ++run;
                ++pos;
            }
            if (!AtEnd(iText, pos) && iText.at(pos) == u'"') {
                argument.append(QString(run / 2, u'\\'));
                if (run % 2 == 1) {
                    argument.append(u'"');
                    ++pos;
                }
            } else {
                argument.append(QString(run, u'\\'));
            }
        } else if (c == u'"') {
            // Quotes may open inside an argument: a"b c"d reads as ab cd. An unclosed quote runs
            // to the end of the text.
            quoted = !quoted;
            ++pos;
        } else if (IsBlank(c) && !quoted) {
            break;
        } else {
            argument.append(c);
            ++pos;
        }
    }
    ioCursor = pos;
    oLength = argument.size();
    if (oBuffer)
        *oBuffer = argument;
    return true;
}

QString QuoteCmdLineArg(const QString& iArgument) {
    // An empty argument needs quotes as well, or it would vanish among the blanks.
    const bool needsQuotes =
        iArgument.isEmpty() || std::any_of(iArgument.begin(), iArgument.end(),
                                           [](QChar c) { return IsBlank(c) || c == u'"'; });
    // Without blanks or quotes every character, backslashes included, reads as itself.
    if (!needsQuotes)
        return iArgument;

    QString result(u'"');
    // Backslashes are held back until the next character shows whether they must be doubled.
    qsizetype backslashes = 0;
    for (QChar c : iArgument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            // Every backslash before a quote is doubled, and the quote itself escaped.
            result.append(QString(backslashes * 2 + 1, u'\\'));
            result.append(u'"');
        } else {
            result.append(QString(backslashes, u'\\'));
            result.append(c);
        }
        backslashes = 0;
    }
    // Backslashes before the closing quote are doubled so they do not escape it.
    result.append(QString(backslashes * 2, u'\\'));
    result.append(u'"');
    return result;
}

QString ProcessCmdLine() {
    // The kernel keeps the arguments as they were passed, each ended by a NUL.
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray raw = file.readAll();
    QStringList arguments;
    for (const QByteArray& part : raw.split('\0'))
        arguments.append(QString::fromLocal8Bit(part));
    // The final NUL makes split add an empty last part; empty arguments before it are real and
    // stay.
    if (raw.endsWith('\0'))
        arguments.removeLast();
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(QuoteCmdLineArg(argument));
    return quoted.join(u' ');
}

int CmdLineParamCount(const QString& iCmdLine) {
    qsizetype cursor = 0;
    if (!SkipArgs(iCmdLine, cursor, 1))
        return 0;
    int count = 0;
    while (SkipArgs(iCmdLine, cursor, 1))
        ++count;
    return count;
}

int CmdLineParamCount() {
    return CmdLineParamCount(ProcessCmdLine());
}

QString CmdLineParamStr(const QString& iCmdLine, int iIndex) {
    if (iIndex <= 0)
        return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    qsizetype cursor = 0;
    // Index 2 skips the path and the first argument.
    if (!SkipArgs(iCmdLine, cursor, iIndex))
        return QString();
    QString argument;
    qsizetype length = 0;
    if (!NextCmdLineArg(iCmdLine, cursor, &argument, length))
        return QString();
    return argument;
}

QString CmdLineParamStr(int iIndex) {
    return CmdLineParamStr(ProcessCmdLine(), iIndex);
}
