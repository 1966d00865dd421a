/*
 * Paints the time line under a waveform into an image that the object keeps. The caller sets the
 * size first, then DrawTimeline clears the image, chooses a tick spacing with TimelineInterval and
 * draws ticks, labels and the position line. Without a size or a resolution, no ticks are drawn.
 */
#include "GUI/Waveform/WaveformTimelineBitmap.h"

#include "Classes/Routines/TimeTexts.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// The smallest whole number from iStart on that divides iWhole, or the first above iWhole.
int NextDivisor(int iStart, int iWhole) {
    // iStart must be at least 1. From 7 with a whole of 60 the search passes 8 and 9 and gives 10.
    int i = iStart;
    while (i <= iWhole && iWhole % i != 0)
        ++i;
    return i;
}

} // namespace

TTimeValue TimelineInterval(int iLabelWidth, double iResolution) {
    // The seconds covered by one and a half label widths, the least distance between two ticks. A
    // label of 60 pixels at 10 pixels per second needs 9 seconds, which becomes a tick every 10.
    const double b = iLabelWidth * 1.5 / iResolution;
    if (b >= 3600)
        return std::ceil(b / 3600) * 3600;
    if (b >= 60)
        return NextDivisor(int(std::ceil(b / 60)), 60) * 60.0;
    // The lower limit of 1 keeps a tiny value from dividing by zero in NextDivisor. A need of 0.03
    // seconds is 30 milliseconds, and the next divisor of 1000 is 40, so 0.04.
    if (b < 1)
        return NextDivisor(std::max(1, int(std::ceil(b * 1000))), 1000) / 1000.0;
    return NextDivisor(int(std::ceil(b)), 60);
}

void TWaveformTimelineBitmap::SetSize(int iWidth, int iHeight) {
    // Kept apart from the image so that AdjustHeight can restore the width after a null image.
    fWidth = iWidth;
    if (fImage.width() != iWidth || fImage.height() != iHeight)
        fImage = QImage(std::max(0, iWidth), std::max(0, iHeight), QImage::Format_RGB32);
}

void TWaveformTimelineBitmap::AdjustHeight(const TWaveformSkin& iSkin) {
    const QFontMetrics metrics(FontOfSettings(iSkin.GetFont(TWaveformFont::wfTimeline)));
    SetSize(fWidth, metrics.boundingRect(QStringLiteral("0")).height() + 4);
}

void TWaveformTimelineBitmap::DrawEmpty(const TWaveformSkin& iSkin, bool iActive) {
    if (!fImage.isNull())
        fImage.fill(ColorOfTColor(
            iSkin.GetColor(iActive ? TWaveformColor::wcTimelineBackground : TWaveformColor::wcInactive)));
}

void TWaveformTimelineBitmap::DrawTimeline(const TWaveformSkin& iSkin, int iDrawOffset,
                                           TTimeValue iPlaybackOffset, TTimeValue iCurrentPosition,
                                           double iResolution) {
    DrawEmpty(iSkin, true);
    if (iResolution == 0 || fImage.isNull())
        return;
    QPainter painter(&fImage);
    const QColor colour = ColorOfTColor(iSkin.GetColor(TWaveformColor::wcTimeline));
    painter.setPen(colour);
    painter.setFont(FontOfSettings(iSkin.GetFont(TWaveformFont::wfTimeline)));
    const QFontMetrics metrics = painter.fontMetrics();
    // The widest label decides the spacing; a minus sign is allowed for when the playback offset
    // can make times negative.
    const int labelWidth = metrics.horizontalAdvance(iPlaybackOffset > 0 ? QStringLiteral("-00:00:00.000")
                                                                         : QStringLiteral("00:00:00.000"));
    const TTimeValue interval = TimelineInterval(labelWidth, iResolution);
    const QString pattern = interval < 1 ? QStringLiteral("hh:n!n:ss.zzz") : QStringLiteral("hh:n!n:ss");
    const TTimeValue t0 = iDrawOffset / iResolution - iPlaybackOffset;
    const TTimeValue t1 = (fImage.width() + iDrawOffset) / iResolution - iPlaybackOffset;
    // Counting in steps rather than adding keeps millisecond ticks from drifting.
    const auto first = static_cast<long long>(std::trunc((t0 - interval) / interval));
    // Starts at or before the left edge: for t0 = 25 and an interval of 10 the count begins at 1,
    // and 10 and 20 are skipped below.
    for (long long n = first;; ++n) {
        const TTimeValue q = n * interval;
        if (q >= t1)
            break;
        if (q < t0)
            continue;
        // A tick time a rounding error short of its column still belongs to it.
        const int x = int(std::trunc(iResolution * (q + iPlaybackOffset) - iDrawOffset + 1e-9));
        painter.fillRect(x, 0, 1, 3, colour);
        const QString label =
            (q < 0 ? QStringLiteral("-") : QString()) + FormatTimeValue(pattern, true, std::abs(q));
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(QRect(x - width / 2, 4, width + 1, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                         label);
    }
    // The position is an item time, so unlike the labels it is not shifted by the playback offset.
    if (iCurrentPosition >= 0)
        painter.fillRect(int(std::trunc(iResolution * iCurrentPosition - iDrawOffset)) - 1, 0, 2,
                         fImage.height() - 1, ColorOfTColor(iSkin.GetColor(TWaveformColor::wcPosition)));
}
