/*
 * Expands a format in one pass and never rescans the inserted value: "%s = 100%%" with "a%s" gives
 * "a%s = 100%".
 */
#include "GUI/ToolWindows/Base/ToolWindowTextFormat.h"

#include "Classes/Object/Exceptions.h"

QString ApplyTextFormat(const QString& iFormat, const QString& iValue) {
    QString result;
    result.reserve(iFormat.size() + iValue.size());
    for (qsizetype i = 0; i < iFormat.size(); ++i) {
        const QChar c = iFormat[i];
        if (c != u'%') {
            result += c;
            continue;
        }
        // A "%" at the very end gets a null character here and so throws as well.
        const QChar next = i + 1 < iFormat.size() ? iFormat[i + 1] : QChar();
        if (next == u's')
            result += iValue;
        else if (next == u'%')
            result += u'%';
        else
            throw Exception(QStringLiteral("Invalid text format: %1").arg(iFormat));
        ++i;
    }
    return result;
}
