#include "Classes/NaturalCompare.h"

namespace {

// The character at iPos, or NUL past the end (which orders a text before its longer
// continuations).
char16_t At(const QString& iText, qsizetype iPos) {
    return iPos < iText.size() ? iText.at(iPos).unicode() : u'\0';
}

bool IsDigit(char16_t iChar) {
    return iChar >= u'0' && iChar <= u'9';
}

bool IsSkipped(char16_t iChar) {
    return iChar >= 1 && iChar <= 32;
}

qsizetype DigitRun(const QString& iText, qsizetype iPos) {
    qsizetype end = iPos;
    while (IsDigit(At(iText, end)))
        ++end;
    return end - iPos;
}

// Digit runs with a leading zero: the first differing digit decides, a run that ends
// first is the smaller; 0 when both end together.
int CompareFractions(const QString& iA, qsizetype iI, const QString& iB, qsizetype iJ) {
    for (;; ++iI, ++iJ) {
        const char16_t a = At(iA, iI);
        const char16_t b = At(iB, iJ);
        if (!IsDigit(a) && !IsDigit(b))
            return 0;
        if (!IsDigit(a))
            return -1;
        if (!IsDigit(b))
            return 1;
        if (a != b)
            return a < b ? -1 : 1;
    }
}

} // namespace

int NaturalCompareText(const QString& iA, const QString& iB, bool iCaseSensitive) {
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        while (IsSkipped(At(iA, i)))
            ++i;
        while (IsSkipped(At(iB, j)))
            ++j;
        char16_t a = At(iA, i);
        char16_t b = At(iB, j);
        if (IsDigit(a) && IsDigit(b)) {
            if (a == u'0' || b == u'0') {
                if (const int result = CompareFractions(iA, i, iB, j))
                    return result;
            } else {
                const qsizetype runA = DigitRun(iA, i);
                const qsizetype runB = DigitRun(iB, j);
                if (runA != runB)
                    return runA < runB ? -1 : 1;
            }
        }
        if (i >= iA.size() && j >= iB.size())
            return 0;
        if (!iCaseSensitive) {
            a = QChar(a).toUpper().unicode();
            b = QChar(b).toUpper().unicode();
        }
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
}
