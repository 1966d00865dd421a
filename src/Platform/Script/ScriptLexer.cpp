/*
 * Turns script text into tokens on demand: Next skips blanks and comments, then reads a name,
 * number, string or symbol from where the scan stands. Reading goes through a stack of sources
 * whose last entry is the text being scanned; an include directive pushes a text and SkipBlanks
 * pops it once it is used up, so the tokens of an include stand in place of its directive. Peek
 * looks without moving, and Advance moves the index and counts rows and columns. A broken token
 * throws at once, while an include that cannot be found adds a message and the scan goes on.
 */
#include "Platform/Script/ScriptLexer.h"

#include <QRegularExpression>

#include <cmath>

QString ScriptMessageText(const QString& iKind, const TScriptPosition& iPosition, const QString& iText) {
    return QStringLiteral("[%1] %2(%3:%4): %5")
        .arg(iKind, iPosition.fFile)
        .arg(iPosition.fRow)
        .arg(iPosition.fCol)
        .arg(iText);
}

TScriptLexer::TScriptLexer(const QString& iText, const QString& iFile, TScriptIncludeResolver iResolver,
                           QStringList& oMessages)
    : fResolver(std::move(iResolver)), fMessages(oMessages) {
    fSources.push_back(TSource{iText, iFile});
}

// Past the end of the current source this answers a null character, which is no letter, digit or
// quote, so the scanning loops stop there without a test of their own. It does not look on into
// the including text.
QChar TScriptLexer::Peek(qsizetype iAhead) const {
    const TSource& source = fSources.back();
    const qsizetype index = source.fIndex + iAhead;
    return index < source.fText.size() ? source.fText.at(index) : QChar();
}

void TScriptLexer::Advance() {
    TSource& source = fSources.back();
    if (source.fIndex >= source.fText.size())
        return;
    if (source.fText.at(source.fIndex) == QLatin1Char('\n')) {
        ++source.fRow;
        source.fCol = 1;
    } else {
        ++source.fCol;
    }
    ++source.fIndex;
}

TScriptPosition TScriptLexer::Here() const {
    const TSource& source = fSources.back();
    return TScriptPosition{source.fFile, source.fRow, source.fCol};
}

void TScriptLexer::Fail(const TScriptPosition& iPosition, const QString& iText) const {
    throw EScriptError(EScriptError::TKind::ekCompile, iPosition, iText);
}

// Leaves the scan at the first character of a token. Comments do not nest: the first closing mark
// ends one, whatever stands before it.
bool TScriptLexer::SkipBlanks() {
    for (;;) {
        // Fetched anew in each round: a directive pushes onto fSources, which may move its
        // entries, and the end of an include pops one.
        TSource& source = fSources.back();
        if (source.fIndex >= source.fText.size()) {
            // The outermost source stays on the stack, so Here still has a place for the end
            // token, and a further Next answers tkEnd again.
            if (fSources.size() == 1)
                return false;
            fSources.pop_back();
            continue;
        }
        const QChar c = Peek();
        if (c.isSpace() || c == QChar(0xFEFF)) {
            Advance();
        } else if (c == QLatin1Char('/') && Peek(1) == QLatin1Char('/')) {
            while (Peek() != QLatin1Char('\n') && !Peek().isNull())
                Advance();
        } else if (c == QLatin1Char('{') || (c == QLatin1Char('(') && Peek(1) == QLatin1Char('*'))) {
            // Kept because an unterminated comment is reported where it opens, not at the end of
            // the text. A directive's messages carry this place too.
            const TScriptPosition start = Here();
            const bool brace = c == QLatin1Char('{');
            Advance();
            if (!brace)
                Advance();
            QString body;
            for (;;) {
                if (source.fIndex >= source.fText.size())
                    Fail(start, QStringLiteral("Unterminated comment"));
                if (brace && Peek() == QLatin1Char('}')) {
                    Advance();
                    break;
                }
                if (!brace && Peek() == QLatin1Char('*') && Peek(1) == QLatin1Char(')')) {
                    Advance();
                    Advance();
                    break;
                }
                body += Peek();
                Advance();
            }
            if (body.startsWith(QLatin1Char('$')))
                Directive(body.mid(1), start);
        } else {
            return true;
        }
    }
}

void TScriptLexer::Directive(const QString& iBody, const TScriptPosition& iPosition) {
    const QString body = iBody.trimmed();
    const qsizetype space = body.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString name = (space < 0 ? body : body.left(space)).toUpper();
    if (name != QLatin1String("I") && name != QLatin1String("INCLUDE"))
        return;
    QString file = space < 0 ? QString() : body.mid(space).trimmed();
    if (file.size() >= 2 && file.startsWith(QLatin1Char('\'')) && file.endsWith(QLatin1Char('\'')))
        file = file.mid(1, file.size() - 2);
    if (file.isEmpty())
        Fail(iPosition, QStringLiteral("Include file name expected"));
    // The main text counts as one source, so 16 includes may be open inside each other and the
    // next one fails.
    if (fSources.size() > cMaxIncludeDepth)
        Fail(iPosition, QStringLiteral("Includes nested too deeply: '%1'").arg(file));
    QString text;
    QString fullName;
    if (!fResolver || !fResolver(file, fSources.back().fFile, text, fullName)) {
        fMessages.append(ScriptMessageText(QStringLiteral("Error"), iPosition,
                                           QStringLiteral("Unable to find file '%1'").arg(file)));
        return;
    }
    // Compares with the sources still open, so a file that comes back through another one is found
    // as well. Including a file twice in a row is allowed, since the first one has been popped by
    // then. An empty full name is not compared.
    for (const TSource& source : fSources) {
        if (!fullName.isEmpty() && source.fFile == fullName)
            Fail(iPosition, QStringLiteral("Include file includes itself: '%1'").arg(file));
    }
    fSources.push_back(TSource{text, fullName});
}

TScriptToken TScriptLexer::Next() {
    TScriptToken token;
    if (!SkipBlanks()) {
        token.fPosition = Here();
        return token;
    }
    token.fPosition = Here();
    const QChar c = Peek();
    if (c.isLetter() || c == QLatin1Char('_')) {
        while (Peek().isLetterOrNumber() || Peek() == QLatin1Char('_')) {
            token.fText += Peek();
            Advance();
        }
        token.fKind = TScriptTokenKind::tkIdentifier;
        token.fUpper = token.fText.toUpper();
        return token;
    }
    // A $ starts a number when a hexadecimal digit follows it; otherwise it falls through to the
    // symbols and is refused there.
    if (c.isDigit() ||
        (c == QLatin1Char('$') && (Peek(1).isDigit() || QStringLiteral("abcdefABCDEF").contains(Peek(1))))) {
        QString digits;
        if (c == QLatin1Char('$')) {
            Advance();
            while (Peek().isDigit() || QStringLiteral("abcdefABCDEF").contains(Peek())) {
                digits += Peek();
                Advance();
            }
            bool ok = false;
            // Read as unsigned, so that all 64 bits can be written: $FFFFFFFFFFFFFFFF gives -1.
            // More than 16 digits are refused, leading zeros included.
            token.fInt = static_cast<qint64>(digits.toULongLong(&ok, 16));
            if (!ok || digits.size() > 16)
                Fail(token.fPosition, QStringLiteral("Invalid number: $%1").arg(digits));
            token.fKind = TScriptTokenKind::tkInteger;
            return token;
        }
        bool isFloat = false;
        while (Peek().isDigit()) {
            digits += Peek();
            Advance();
        }
        // The point belongs to the number when a digit follows it. Thus 1..5 gives 1, the symbol
        // .. and 5, not a broken fraction.
        if (Peek() == QLatin1Char('.') && Peek(1).isDigit()) {
            isFloat = true;
            digits += Peek();
            Advance();
            while (Peek().isDigit()) {
                digits += Peek();
                Advance();
            }
        }
        // Without digits after it the e is left for the next token: 2e8 is one number, but 2ex is
        // 2 and the name ex.
        if ((Peek() == QLatin1Char('e') || Peek() == QLatin1Char('E')) &&
            (Peek(1).isDigit() ||
             ((Peek(1) == QLatin1Char('-') || Peek(1) == QLatin1Char('+')) && Peek(2).isDigit()))) {
            isFloat = true;
            digits += Peek();
            Advance();
            // Takes the sign or the first digit of the exponent, whichever the test above found;
            // the loop takes the rest.
            digits += Peek();
            Advance();
            while (Peek().isDigit()) {
                digits += Peek();
                Advance();
            }
        }
        bool ok = false;
        if (isFloat) {
            token.fFloat = digits.toDouble(&ok);
            token.fKind = TScriptTokenKind::tkFloat;
            if (!ok || !std::isfinite(token.fFloat))
                Fail(token.fPosition, QStringLiteral("Invalid number: %1").arg(digits));
        } else {
            token.fInt = digits.toLongLong(&ok);
            token.fKind = TScriptTokenKind::tkInteger;
            if (!ok)
                Fail(token.fPosition, QStringLiteral("Invalid number: %1").arg(digits));
        }
        return token;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
        // 'it''s' and #13#10 and their sequences make one string.
        token.fKind = TScriptTokenKind::tkString;
        for (;;) {
            if (Peek() == QLatin1Char('\'')) {
                Advance();
                for (;;) {
                    // A string must close on the line where it opens; a line break inside one is
                    // written as #13#10.
                    if (Peek().isNull() || Peek() == QLatin1Char('\n'))
                        Fail(token.fPosition, QStringLiteral("Unterminated string"));
                    if (Peek() == QLatin1Char('\'')) {
                        if (Peek(1) == QLatin1Char('\'')) {
                            token.fText += QLatin1Char('\'');
                            Advance();
                            Advance();
                            continue;
                        }
                        Advance();
                        break;
                    }
                    token.fText += Peek();
                    Advance();
                }
            } else if (Peek() == QLatin1Char('#')) {
                Advance();
                QString digits;
                bool hex = false;
                if (Peek() == QLatin1Char('$')) {
                    hex = true;
                    Advance();
                }
                while (Peek().isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(Peek()))) {
                    digits += Peek();
                    Advance();
                }
                bool ok = false;
                // #65 and #$41 both add the letter A. A # without digits fails here too, because
                // an empty text does not convert.
                const uint code = digits.toUInt(&ok, hex ? 16 : 10);
                if (!ok || code > 0xFFFF)
                    Fail(token.fPosition, QStringLiteral("Invalid character code"));
                token.fText += QChar(static_cast<char16_t>(code));
            } else {
                break;
            }
        }
        return token;
    }
    token.fKind = TScriptTokenKind::tkSymbol;
    // Tried before the single characters, or := would come out as a colon and an equals sign.
    static const char* const cTwo[] = {":=", "<>", "<=", ">=", ".."};
    for (const char* two : cTwo) {
        if (c == QLatin1Char(two[0]) && Peek(1) == QLatin1Char(two[1])) {
            token.fText = QString::fromLatin1(two);
            Advance();
            Advance();
            token.fUpper = token.fText;
            return token;
        }
    }
    if (!QStringLiteral("+-*/=<>()[],;:.^@").contains(c))
        Fail(token.fPosition, QStringLiteral("Unexpected character '%1'").arg(c));
    token.fText = c;
    token.fUpper = token.fText;
    Advance();
    return token;
}
