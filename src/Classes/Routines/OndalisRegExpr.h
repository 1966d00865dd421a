#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"

#include <QRegularExpression>
#include <QString>

// A pattern that does not compile.
class ERegExpr : public Exception {
public:
    using Exception::Exception;
};

// The matching rules every pattern of the system relies on: letters match
// case-sensitively, "." also matches line breaks, quantifiers are greedy unless written
// lazy (or iGreedy is false), and "^" and "$" match only at the start and the end of
// the whole input. Fails with ERegExpr when the pattern does not compile.
QRegularExpression CompileRegExpr(const QString& iPattern, bool iGreedy = true, bool iCaseInsensitive = false);

// Tests and dissects one input text with several patterns in turn. Not shared between
// threads.
class TOndalisRegExpr {
public:
    TOndalisRegExpr() = default;

    const QString& GetInputString() const { return fInput; }
    void SetInputString(const QString& iValue);

    // Greediness and case of the patterns compiled from now on.
    bool GetModifierG() const { return fGreedy; }
    void SetModifierG(bool iValue) { fGreedy = iValue; }
    bool GetModifierI() const { return fCaseInsensitive; }
    void SetModifierI(bool iValue) { fCaseInsensitive = iValue; }

    const QString& GetExpression() const { return fPattern; }

    // Makes iPattern the current pattern and searches the input; true when it matches
    // anywhere.
    bool Matches(const QString& iPattern);
    bool Matches(const QString& iPattern, const QString& iString);

    // The text of group iIndex (0 = the whole match) or of the named group of the last
    // match; empty for a group that took no part and when nothing matched.
    QString Match(int iIndex) const;
    QString Match(const QString& iName) const;
    // Position (0-based) and length of a group of the last match; -1 and 0 when it took
    // no part.
    qsizetype MatchPos(int iIndex) const;
    qsizetype MatchLen(int iIndex) const;
    // The highest group number that took part in the last match; -1 without a match.
    int SubExprMatchCount() const;

private:
    QString fInput;
    QString fPattern;
    bool fGreedy = true;
    bool fCaseInsensitive = false;
    QRegularExpression fExpression;
    bool fCompiledGreedy = true;
    bool fCompiledCaseInsensitive = false;
    QRegularExpressionMatch fMatch;
};

// A new list in oGroups; when iText matches (with lazy quantifiers when iGreedy is false)
// it receives group 0, 1, ... up to the highest group that took part, one line each.
bool RegExMatchGroups(const QString& iPattern, const QString& iText, IStringsPtr& oGroups, bool iGreedy = true);
// Whether the pattern matches anywhere in the text.
bool RegExTest(const QString& iPattern, const QString& iText);
// The pieces of the text between the matches of the pattern, in order, the last piece
// always included (a text without a match gives itself).
IStringsPtr RegExSplit(const QString& iPattern, const QString& iText);
