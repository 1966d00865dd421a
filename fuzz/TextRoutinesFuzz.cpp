// The readers of stored and typed texts besides times: numbers and switches, colours,
// byte sets (the hours and regions of events and items), week-hour grids, stored
// passwords and the natural order of names. Every text reads (or raises the reader's
// error), and a value written in its stored form reads back as itself.

#include "FuzzSupport.h"

#include "Classes/Object/ByteSet.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TextRoutines.h"

#include <cmath>
#include <limits>

namespace {

void CheckNumber(const QString& iText) {
    double value = 0;
    try {
        value = StrToFloatAnySeparator(iText);
    } catch (const EConvertError&) {
        return;
    }
    if (!std::isfinite(value))
        FuzzFailure("a number reads as no finite number", iText);
    // 15 significant digits: the written text reads back within their rounding.
    const QString written = FloatToStrDot(value);
    const double back = StrToFloatAnySeparatorDef(written, std::numeric_limits<double>::quiet_NaN());
    if (!(std::fabs(back - value) <= std::fabs(value) * 1e-14))
        FuzzFailure("a number does not read back as written", iText + u'\n' + written);
    FloatToStr3Dot(value);
    FloatToStr(value);
}

void CheckByteSet(const QString& iText) {
    for (const TByteSet& mask : {ByteSetRange(0, 255), ByteSetRange(0, 23), ByteSetRange(1, 31)}) {
        TByteSet set;
        try {
            set = TextToByteSet(iText, mask);
        } catch (const ERangeError&) {
            continue; // a number above 255
        }
        if ((set & ~mask).any())
            FuzzFailure("a byte set holds numbers outside its mask", iText);
        if (TextToByteSet(ByteSetToText(set), mask) != set)
            FuzzFailure("a byte set does not read back as written", iText + u'\n' + ByteSetToText(set));
        if (set.any() && (ByteSetFirst(set) > ByteSetLast(set) || !set.test(size_t(ByteSetNext(set, 0)))))
            FuzzFailure("a byte set's first, last and next members disagree", iText);
    }
}

int Sign(int iValue) {
    return (iValue > 0) - (iValue < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QString text = QString::fromUtf8(FuzzBytes(iData, iSize));
    CheckNumber(text);
    StrToIntDefault(text, -1);
    StrToInt64OrZero(text);
    OnOffToBool(text, false);
    CheckByteSet(text);

    const TColor color = HTMLColorToColor(text, ColorNone);
    if (color != ColorNone && text.startsWith(u'#') &&
        HTMLColorToColor(ColorToHTMLColor(color), ColorNone) != color)
        FuzzFailure("a colour does not read back as written", text + u'\n' + ColorToHTMLColor(color));

    TWeekHourGrid grid;
    TextToWeekHourGrid(text, true, grid);
    TWeekHourGrid again;
    TextToWeekHourGrid(WeekHourGridToText(grid), false, again);
    if (again != grid)
        FuzzFailure("a week-hour grid does not read back as written", text);

    DecodePassword(text);
    // The stored form holds the 8-bit code page's characters.
    if (AnsiToString(StringToAnsi(text)) == text && DecodePassword(EncodePassword(text)) != text)
        FuzzFailure("a password does not read back as written", text);

    // Two names: the text up to its first line break, and the rest.
    const qsizetype lineBreak = text.indexOf(u'\n');
    const QString first = text.left(lineBreak < 0 ? text.size() : lineBreak);
    const QString second = lineBreak < 0 ? QString() : text.mid(lineBreak + 1);
    for (const bool caseSensitive : {false, true}) {
        if (NaturalCompareText(first, first, caseSensitive) != 0)
            FuzzFailure("a name sorts apart from itself", first);
        if (Sign(NaturalCompareText(first, second, caseSensitive)) !=
            -Sign(NaturalCompareText(second, first, caseSensitive)))
            FuzzFailure("two names sort both ways round", first + u'\n' + second);
    }
    return 0;
}
