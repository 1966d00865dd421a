/*
 * Compiles patterns under one set of matching rules and offers searching, group access and
 * splitting on top. Each pattern passes through CompileRegExpr, which first lets AnchorDollarAtEnd
 * rewrite the end anchors. TOndalisRegExpr keeps the last compiled expression together with the
 * settings it was compiled with, and its accessors read the result of the latest search.
 * RegExMatchGroups and RegExTest use a temporary object of that class, while RegExSplit works on
 * the compiled expression directly.
 */
#include "Classes/Routines/OndalisRegExpr.h"

#include "Classes/Lists/StringsAdapter.h"

namespace {

// PCRE lets "$" match before a final line break; the system's patterns mean the end of
// the input, so every "$" that is an anchor becomes "\z". Escapes, \Q...\E quoting and
// character classes keep their "$".
QString AnchorDollarAtEnd(const QString& iPattern) {
    QString result;
    result.reserve(iPattern.size() + 4);
    bool inClass = false;
    bool inQuote = false;
    const qsizetype n = iPattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = iPattern.at(i);
        // Inside a quote only "\E" has a meaning, so this test precedes the one for escapes; a
        // backslash there is an ordinary character.
        if (inQuote) {
            if (c == u'\\' && i + 1 < n && iPattern.at(i + 1) == u'E') {
                inQuote = false;
                result.append(u"\\E");
                ++i;
            } else {
                result.append(c);
            }
            continue;
        }
        // Copying both characters at once keeps "\$" literal and prevents "\]" from ending a
        // class. It comes before the class test because escapes count inside classes too.
        if (c == u'\\' && i + 1 < n) {
            const QChar next = iPattern.at(i + 1);
            if (next == u'Q')
                inQuote = true;
            result.append(c);
            result.append(next);
            ++i;
            continue;
        }
        if (inClass) {
            if (c == u']')
                inClass = false;
            result.append(c);
            continue;
        }
        if (c == u'[') {
            inClass = true;
            result.append(c);
            // A "]" right after "[" or "[^" is a member, not the end of the class.
            qsizetype j = i + 1;
            if (j < n && iPattern.at(j) == u'^')
                result.append(iPattern.at(j++));
            if (j < n && iPattern.at(j) == u']')
                result.append(iPattern.at(j++));
            // The loop's own ++i then lands on j. For "[^]$]" the first three characters are
            // copied here, and the "$" is next, still inside the class and so kept.
            i = j - 1;
            continue;
        }
        if (c == u'$')
            result.append(u"\\z");
        else
            result.append(c);
    }
    return result;
}

} // namespace

QRegularExpression CompileRegExpr(const QString& iPattern, bool iGreedy, bool iCaseInsensitive) {
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    // Inversion works both ways: a plain "x*" becomes lazy and "x*?" becomes greedy.
    if (!iGreedy)
        options |= QRegularExpression::InvertedGreedinessOption;
    if (iCaseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression expression(AnchorDollarAtEnd(iPattern), options);
    if (!expression.isValid())
        throw ERegExpr(QStringLiteral("Regular expression \"%1\": %2 at offset %3")
                           .arg(iPattern, expression.errorString())
                           .arg(expression.patternErrorOffset()));
    return expression;
}

void TOndalisRegExpr::SetInputString(const QString& iValue) {
    fInput = iValue;
    // Positions and groups of the old input must not be read as if they belonged to the new one.
    fMatch = QRegularExpressionMatch();
}

bool TOndalisRegExpr::Matches(const QString& iPattern) {
    // Recompiles only when the pattern or a modifier has changed, so repeated searches with one
    // pattern are cheap. The test for an empty expression makes an empty pattern compile on every
    // call.
    if (iPattern != fPattern || fExpression.pattern().isEmpty() || fGreedy != fCompiledGreedy ||
        fCaseInsensitive != fCompiledCaseInsensitive) {
        // Cleared before compiling, which may throw: the accessors then report no match, while
        // fPattern and the compiled flags still describe the old expression.
        fMatch = QRegularExpressionMatch();
        fExpression = CompileRegExpr(iPattern, fGreedy, fCaseInsensitive);
        fPattern = iPattern;
        fCompiledGreedy = fGreedy;
        fCompiledCaseInsensitive = fCaseInsensitive;
    }
    fMatch = fExpression.match(fInput);
    return fMatch.hasMatch();
}

bool TOndalisRegExpr::Matches(const QString& iPattern, const QString& iString) {
    SetInputString(iString);
    return Matches(iPattern);
}

QString TOndalisRegExpr::Match(int iIndex) const {
    return fMatch.hasMatch() ? fMatch.captured(iIndex) : QString();
}

QString TOndalisRegExpr::Match(const QString& iName) const {
    return fMatch.hasMatch() ? fMatch.captured(iName) : QString();
}

qsizetype TOndalisRegExpr::MatchPos(int iIndex) const {
    return fMatch.hasMatch() ? fMatch.capturedStart(iIndex) : -1;
}

qsizetype TOndalisRegExpr::MatchLen(int iIndex) const {
    return fMatch.hasMatch() ? fMatch.capturedLength(iIndex) : 0;
}

// For "(a)|(b)", the input "a" gives 1 and "b" gives 2, although group 1 took no part in the
// second case.
int TOndalisRegExpr::SubExprMatchCount() const {
    return fMatch.hasMatch() ? fMatch.lastCapturedIndex() : -1;
}

bool RegExMatchGroups(const QString& iPattern, const QString& iText, IStringsPtr& oGroups, bool iGreedy) {
    // Replaced before anything can fail, so the caller holds an empty list when nothing matches or
    // the pattern does not compile.
    oGroups = std::make_shared<TStringsAdapter>();
    TOndalisRegExpr expression;
    expression.SetModifierG(iGreedy);
    if (!expression.Matches(iPattern, iText))
        return false;
    // A skipped group in the middle adds an empty line, which keeps line numbers equal to group
    // numbers.
    for (int group = 0; group <= expression.SubExprMatchCount(); ++group)
        oGroups->Add(expression.Match(group));
    return true;
}

bool RegExTest(const QString& iPattern, const QString& iText) {
    return TOndalisRegExpr().Matches(iPattern, iText);
}

IStringsPtr RegExSplit(const QString& iPattern, const QString& iText) {
    IStringsPtr pieces = std::make_shared<TStringsAdapter>();
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = CompileRegExpr(iPattern).globalMatch(iText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Adjacent matches give an empty piece: splitting "a,,b" at "," yields "a", "" and "b".
        pieces->Add(iText.mid(from, match.capturedStart() - from));
        from = match.capturedEnd();
    }
    pieces->Add(iText.mid(from));
    return pieces;
}
