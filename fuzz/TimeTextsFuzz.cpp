// The readers of time values, durations, ISO date-times and times of day over texts from
// files, settings and operators, and the formatting of values with patterns from settings:
// every text reads (or gives the default), and a value written in a stored form reads
// back as the value it was written from.

#include "FuzzSupport.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"

#include <cmath>
#include <limits>

namespace {

constexpr double cNone = std::numeric_limits<double>::quiet_NaN();

// Values at and beyond the edges of what the formats hold.
constexpr double cEdges[] = {0, -1.25, 0.5, 86399.9995 / 86400, 2958465.99999, -693593, 1e300, -1e300};

void CheckTimeValue(const QString& iText, bool iCompat3x) {
    const TTimeValue value = StrToTimeValue(iCompat3x, iText, cNone);
    if (!std::isfinite(value) || std::fabs(value) > 9e11)
        return;
    const QString written = TimeValueToStr(iCompat3x, value);
    const TTimeValue back = StrToTimeValue(iCompat3x, written, cNone);
    // The stored form keeps milliseconds, or 100-ns ticks in the older one.
    const double step = iCompat3x ? 1e-7 : 0.0005;
    if (!(std::fabs(back - value) <= step + std::fabs(value) * 1e-15))
        FuzzFailure("a time value does not read back as written",
                    iText + u'\n' + written + u'\n' + QString::number(back, 'g', 17));
}

// A date-time read from an ISO form writes as a text that reads as the same date-time.
void CheckISO(const QString& iText, TDateTime (*iRead)(const QString&, TDateTime),
              QString (*iWrite)(bool, TDateTime)) {
    const TDateTime value = iRead(iText, cNone);
    if (std::isnan(value))
        return;
    const QString written = iWrite(false, value);
    if (iWrite(false, iRead(written, cNone)) != written)
        FuzzFailure("an ISO text does not read back as written", iText + u'\n' + written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QString text = QString::fromUtf8(FuzzBytes(iData, iSize));
    CheckTimeValue(text, false);
    CheckTimeValue(text, true);
    CheckISO(text, ISOToDateTime, DateTimeToISO);
    CheckISO(text, ISOToDate, DateToISO);
    CheckISO(text, ISOToTime, TimeToISO);
    const TTimeValue duration = StrToDuration(text);
    const TDateTime signedTime = StrToSignedTime(text, cNone);
    if (!std::isnan(signedTime))
        SignedTimeToStr(signedTime);
    for (int kind = 0; kind < EnumCount<TAttributeKind>(); ++kind)
        FormatAttributeValue(TAttributeKind(kind), text);

    // The text as a pattern: for the values it reads as, and for the edges.
    std::vector<double> values(std::begin(cEdges), std::end(cEdges));
    values.push_back(duration);
    values.push_back(StrToTimeValue(false, text, 0));
    values.push_back(ISOToDateTime(text, 0));
    values.push_back(cNone);
    for (const double value : values) {
        FormatTimeValue(text, false, value);
        FormatTimeValue(text, true, value);
        FormatDateTimeExt(text, value);
        TruncateToHour(value);
    }
    return 0;
}
