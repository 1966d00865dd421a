/*
 * Turns the program's SQL notation into text a driver can run, in two passes.
 * ResolveSQLConditionals goes first and leaves only the branches meant for the driver;
 * PrepareSQLText then scans that text once from left to right and replaces each ":name" with the
 * driver's placeholder. This order keeps a parameter that stands only in a dropped branch out of
 * ParamNames, so no value is asked for it. Quoted text and "--" comments are copied in the second
 * pass, so a colon inside them stays a colon.
 */
#include "Classes/SQL/SQLText.h"

#include "Classes/SQL/SQLInterface.h"

namespace {

// A digit cannot start a name, so the colon in "12:30" or ":1" stays plain text.
bool IsNameStart(QChar iChar) {
    return iChar.isLetter() || iChar == QLatin1Char('_');
}

bool IsNameChar(QChar iChar) {
    return iChar.isLetterOrNumber() || iChar == QLatin1Char('_');
}

// The arguments of "(a, b, c)" split at the commas outside parentheses and quotes.
QStringList SplitArguments(const QString& iText) {
    QStringList result;
    int depth = 0;
    QChar quote;
    QString current;
    for (const QChar c : iText) {
        // Inside quotes only the same quote character counts. A doubled quote closes the text and
        // opens it again at once, so commas after it are still protected.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            result << current.trimmed();
            current.clear();
            // Skips the append below, so that the comma does not become part of the next argument.
            continue;
        }
        current += c;
    }
    // No comma follows the last argument. An empty text therefore gives a list with one empty
    // string, not an empty list.
    result << current.trimmed();
    return result;
}

} // namespace

QString ResolveSQLConditionals(const QString& iSQL, const QString& iDriverID) {
    static const QString cIf = QStringLiteral("{IF");
    static const QString cFi = QStringLiteral("{FI}");
    static const QString cIif = QStringLiteral("{IIF");
    QString result;
    result.reserve(iSQL.size());
    qsizetype pos = 0;
    while (pos < iSQL.size()) {
        const qsizetype mark = iSQL.indexOf(QLatin1Char('{'), pos);
        if (mark < 0) {
            result += QStringView(iSQL).mid(pos);
            break;
        }
        result += QStringView(iSQL).mid(pos, mark - pos);
        const QStringView rest = QStringView(iSQL).mid(mark);
        if (rest.startsWith(cIif, Qt::CaseInsensitive)) {
            const qsizetype open = iSQL.indexOf(QLatin1Char('('), mark);
            const qsizetype close = iSQL.indexOf(QStringLiteral(")}"), mark);
            if (open < 0 || close < 0 || close < open)
                throw ESQLError(QStringLiteral("Unterminated {IIF} in SQL text"));
            // For "{IIF (SQLite, a, f(b, c))}" the arguments are "SQLite", "a" and "f(b, c)": the
            // comma within f stands at depth 1 and does not split.
            const QStringList args = SplitArguments(iSQL.mid(open + 1, close - open - 1));
            if (args.size() != 3)
                throw ESQLError(QStringLiteral("{IIF} needs a driver and two texts"));
            result += args[0].compare(iDriverID, Qt::CaseInsensitive) == 0 ? args[1] : args[2];
            pos = close + 2;
        } else if (rest.startsWith(cIf, Qt::CaseInsensitive) && rest.size() > 3 && rest[3].isSpace()) {
            const qsizetype close = iSQL.indexOf(QLatin1Char('}'), mark);
            const qsizetype end = iSQL.indexOf(cFi, mark, Qt::CaseInsensitive);
            if (close < 0 || end < 0 || end < close)
                throw ESQLError(QStringLiteral("{IF} without {FI} in SQL text"));
            // In "{IF SQLite}a{FI}b" mark is 0, close 10 and end 12: the driver is "SQLite", the
            // kept text is the one character at 11, and the scan goes on at 16 with "b".
            const QString driver = iSQL.mid(mark + 3, close - mark - 3).trimmed();
            if (driver.compare(iDriverID, Qt::CaseInsensitive) == 0)
                result += QStringView(iSQL).mid(close + 1, end - close - 1);
            pos = end + cFi.size();
        } else {
            // Any other brace is ordinary text. Stepping over just this one character lets a mark
            // right after it still be found.
            result += QLatin1Char('{');
            pos = mark + 1;
        }
    }
    return result;
}

TSQLText PrepareSQLText(const QString& iSQL, const QString& iDriverID, TSQLPlaceholderStyle iStyle) {
    const QString text = ResolveSQLConditionals(iSQL, iDriverID);
    TSQLText result;
    result.Text.reserve(text.size() + 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted literal or name, doubled quotes inside; copied as it stands.
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    // A doubled quote belongs to the literal, so both characters are passed over
                    // and the search for the closing one goes on.
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            result.Text += QStringView(text).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            // The newline itself is left for the next round, which copies it, so the comment still
            // ends where it did.
            qsizetype j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            result.Text += QStringView(text).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && text[i + 1] == QLatin1Char(':')) {
            // Both colons are taken together; otherwise the second one in "x::text" would start a
            // parameter named "text".
            result.Text += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && IsNameStart(text[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && IsNameChar(text[j]))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            // Names match without case. "a = :x OR b = :X OR c = :y" gives the names x and y and
            // the occurrences 0, 0, 1; the placeholders are "?1 ?1 ?2" when numbered and "? ? ?"
            // when positional.
            qsizetype index = -1;
            for (qsizetype k = 0; k < result.ParamNames.size(); ++k)
                if (result.ParamNames[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            if (index < 0) {
                index = result.ParamNames.size();
                result.ParamNames << name;
            }
            result.Occurrences.push_back(int(index));
            switch (iStyle) {
            case TSQLPlaceholderStyle::psNumbered:
                result.Text += QLatin1Char('?') + QString::number(index + 1);
                break;
            case TSQLPlaceholderStyle::psDollar:
                result.Text += QLatin1Char('$') + QString::number(index + 1);
                break;
            case TSQLPlaceholderStyle::psPositional:
                result.Text += QLatin1Char('?');
                break;
            }
            i = j;
        } else {
            result.Text += c;
            ++i;
        }
    }
    return result;
}
