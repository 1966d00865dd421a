#include "Classes/Routines/NaturalCompare.h"

namespace {

char16_t At(const QString& iText, qsizetype iIndex) {
    return iIndex < iText.size() ? iText[iIndex].unicode() : char16_t(0);
}

bool IsDigit(char16_t iChar) {
    return iChar >= u'0' && iChar <= u'9';
}

// Runs with a leading zero: digit by digit from the left; the run that ends first is smaller.
int CompareFraction(const QString& iA, qsizetype iI, const QString& iB, qsizetype iJ) {
    for (;; ++iI, ++iJ) {
        char16_t a = At(iA, iI), b = At(iB, iJ);
        bool digitA = IsDigit(a), digitB = IsDigit(b);
        if (!digitA && !digitB)
            return 0;
        if (!digitA)
            return -1;
        if (!digitB)
            return 1;
        if (a != b)
            return a < b ? -1 : 1;
    }
}

// Other runs: the longer run is the greater number; runs of equal length are decided digit by
// digit by the main loop.
int CompareLength(const QString& iA, qsizetype iI, const QString& iB, qsizetype iJ) {
    while (IsDigit(At(iA, iI)) && IsDigit(At(iB, iJ))) {
        ++iI;
        ++iJ;
    }
    bool longerA = IsDigit(At(iA, iI)), longerB = IsDigit(At(iB, iJ));
    return longerA == longerB ? 0 : (longerA ? 1 : -1);
}

} // namespace

int NaturalCompareText(const QString& iA, const QString& iB, bool iCaseSensitive) {
    qsizetype i = 0, j = 0;
    for (;;) {
        char16_t a = At(iA, i), b = At(iB, j);
        while (a >= 1 && a <= 32)
            a = At(iA, ++i);
        while (b >= 1 && b <= 32)
            b = At(iB, ++j);
        if (IsDigit(a) && IsDigit(b)) {
            int result =
                (a == u'0' || b == u'0') ? CompareFraction(iA, i, iB, j) : CompareLength(iA, i, iB, j);
            if (result != 0)
                return result;
        }
        if (i >= iA.size() && j >= iB.size())
            return 0;
        if (!iCaseSensitive) {
            a = QChar::toUpper(a);
            b = QChar::toUpper(b);
        }
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
}
