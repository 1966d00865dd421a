#include "Classes/Object/ByteSet.h"

#include "Classes/Object/Exceptions.h"

#include <optional>

namespace {

constexpr int cByteSetSize = 256;

void CheckNotEmpty(const TByteSet& iSet) {
    if (iSet.none())
        throw Exception(QStringLiteral("Set is empty"));
}

// A part of digits only, or nothing. Digits beyond the range of an int read as too large.
std::optional<int> Digits(QStringView iText) {
    if (iText.isEmpty())
        return std::nullopt;
    for (QChar c : iText)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int value = iText.toInt(&ok);
    return ok ? value : cByteSetSize;
}

} // namespace

TByteSet ByteSetRange(int iFirst, int iLast) {
    TByteSet result;
    for (int i = std::max(iFirst, 0); i <= std::min(iLast, cByteSetSize - 1); ++i)
        result.set(i);
    return result;
}

QString ByteSetToText(const TByteSet& iSet) {
    QString result;
    int runStart = -1; // the first number of the run being walked, -1 outside a run
    for (int i = 0; i <= cByteSetSize; ++i) {
        const bool member = i < cByteSetSize && iSet.test(i);
        if (member && runStart < 0) {
            if (!result.isEmpty())
                result += QStringLiteral(", ");
            result += QString::number(i);
            runStart = i;
        } else if (!member && runStart >= 0) {
            if (i - 1 > runStart)
                result += u'-' + QString::number(i - 1);
            runStart = -1;
        }
    }
    return result;
}

TByteSet TextToByteSet(const QString& iText, const TByteSet& iMask) {
    TByteSet result;
    QString text = iText;
    text.remove(u' ');
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(u',');
        const QStringView part = comma < 0 ? rest : rest.left(comma);
        rest = comma < 0 ? QStringView() : rest.mid(comma + 1);

        if (std::optional<int> number = Digits(part)) {
            if (*number >= cByteSetSize)
                throw ERangeError();
            result.set(*number);
            continue;
        }
        const qsizetype dash = part.indexOf(u'-');
        std::optional<int> first, last;
        if (dash >= 0) {
            first = Digits(part.left(dash));
            last = Digits(part.mid(dash + 1));
        }
        if (first && last && *first < *last && *last < cByteSetSize)
            result |= ByteSetRange(*first, *last);
        else
            result.reset();
    }
    return result & iMask;
}

int ByteSetFirst(const TByteSet& iSet) {
    CheckNotEmpty(iSet);
    int i = 0;
    while (!iSet.test(i))
        ++i;
    return i;
}

int ByteSetLast(const TByteSet& iSet) {
    CheckNotEmpty(iSet);
    int i = cByteSetSize - 1;
    while (!iSet.test(i))
        --i;
    return i;
}

int ByteSetNext(const TByteSet& iSet, int iFrom) {
    CheckNotEmpty(iSet);
    for (int i = std::max(iFrom, 0); i < cByteSetSize; ++i)
        if (iSet.test(i))
            return i;
    return 0;
}
