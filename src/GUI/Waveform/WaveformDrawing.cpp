/*
 * Draws one item's waveform into a rectangle and converts between envelope values in decibels and
 * their distance from the middle line. DrawWaveform works on values passed in or read from the
 * item and keeps nothing between calls, so a drag preview is just a call with a temporary position
 * or envelope. It paints in layers: background, peak columns, envelope, playback line, cue points,
 * then cue data, and later layers cover earlier ones. The two envelope conversions share the same
 * half-height scale, which lets a mouse position be turned back into the value drawn there.
 */
#include "GUI/Waveform/WaveformDrawing.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString cMarkerTimeFormat = QStringLiteral("hh:n!n:ss.zzz");

// A one-pixel column from iTop to iBottom, iBottom excluded.
void VerticalLine(QPainter& iPainter, int iX, int iTop, int iBottom, const QColor& iColor, int iWidth = 1) {
    // An empty or reversed span draws nothing, so callers need not check for it.
    if (iBottom <= iTop)
        return;
    // Widths below 1 count as 1. Wider lines are spread around iX: width 3 at column 10 covers 9
    // to 11, width 2 covers 9 and 10.
    const int width = std::max(1, iWidth);
    iPainter.fillRect(iX - width / 2, iTop, width, iBottom - iTop, iColor);
}

// A third of each channel, so (90, 150, 210) becomes (30, 50, 70). The result is opaque.
QColor Dimmed(TColor iColor) {
    const QColor color = ColorOfTColor(iColor);
    return QColor(color.red() / 3, color.green() / 3, color.blue() / 3);
}

// The time scale, skin and label bookkeeping of a single drawing. It keeps references to the
// painter and the skin, so it must not outlive them, and it has to be made anew for each drawing
// because fTextBoxes is never cleared.
class TWaveformPainter {
public:
    TWaveformPainter(QPainter& iPainter, const QRect& iRect, double iResolution, TTimeValue iOffset,
                     const TWaveformSkin& iSkin, TWaveformOptions iOptions)
        : fPainter(iPainter), fRect(iRect), fResolution(iResolution), fOffset(iOffset), fSkin(iSkin),
          fOptions(iOptions) {}

    // Columns are the painter's own, with iOffset at x 0 and not at the left edge of iRect. With
    // 10 pixels per time unit and an offset of 5, time 7.55 gives column 25. A result that is not
    // finite or does not fit an int becomes -1, since converting it would be undefined.
    int PositionToPixel(TTimeValue iTime) const {
        const double x = std::trunc((iTime - fOffset) * fResolution);
        if (!std::isfinite(x) || x > std::numeric_limits<int>::max() || x < std::numeric_limits<int>::min())
            return -1;
        return int(x);
    }
    // The time at which a column starts: in the same example column 25 gives 7.5. The resolution
    // must not be zero; DrawWaveform returns before it gets here in that case.
    TTimeValue PixelToPosition(int iX) const { return iX / fResolution + fOffset; }

    // A text that would cover one drawn before is left out: markers close together keep
    // their lines, and the first of them its label, rather than show an unreadable tangle.
    void Text(int iX, int iY, const QString& iText) {
        const QRect box(iX, iY, fPainter.fontMetrics().horizontalAdvance(iText) + 1,
                        fPainter.fontMetrics().height());
        if (std::any_of(fTextBoxes.begin(), fTextBoxes.end(),
                        [&](const QRect& iBox) { return iBox.intersects(box); }))
            return;
        // Boxes are kept in drawing order, so the order of calls is the priority: cue points come
        // before cue data markers, and those before the titles of a container's items.
        fTextBoxes.push_back(box);
        fPainter.drawText(box, Qt::AlignLeft | Qt::AlignTop, iText);
    }
    // A label at the top and the time at the bottom, right or left of iX.
    void Labels(int iX, bool iRight, const QString& iCaption, TTimeValue iPosition, int iTextHeight) {
        // Caption and time are placed by separate Text calls, so one can be left out for lack of
        // room while the other still shows. On the left side the text's width is subtracted, which
        // keeps the gap to the line at 4 pixels.
        const QFontMetrics metrics = fPainter.fontMetrics();
        if (fOptions.Contains(TWaveformOption::woCueDataLabel))
            Text(iRight ? iX + 4 : iX - 4 - metrics.horizontalAdvance(iCaption), fRect.top(), iCaption);
        if (fOptions.Contains(TWaveformOption::woCueDataPosition)) {
            const QString time = FormatTimeValue(cMarkerTimeFormat, true, iPosition);
            Text(iRight ? iX + 4 : iX - 4 - metrics.horizontalAdvance(time), Bottom() - iTextHeight - 1,
                 time);
        }
    }
    void CueDataMarker(const QString& iText, TTimeValue iPosition, int iTextHeight) {
        const QColor color = ColorOfTColor(fSkin.GetColor(TWaveformColor::wcCueData));
        // The pen is for the text; the line is filled with the colour directly.
        fPainter.setPen(color);
        const int x = PositionToPixel(iPosition);
        VerticalLine(fPainter, x, fRect.top(), Bottom() - 1, color,
                     fSkin.GetDimension(TWaveformDimension::wdCueMarkerLineWidth));
        Labels(x, true, iText, iPosition, iTextHeight);
    }
    // Exclusive, as the item area's columns are counted.
    int Bottom() const { return fRect.top() + fRect.height(); }

    QPainter& fPainter;
    QRect fRect;
    double fResolution;
    TTimeValue fOffset;
    const TWaveformSkin& fSkin;
    TWaveformOptions fOptions;
    std::vector<QRect> fTextBoxes;
};

} // namespace

// Cue in has its label on the right and cue out on the left, so both stand inside the range they
// enclose. A type not listed here gets the left side.
bool WaveformLabelRight(TCuePositionType iType) {
    switch (iType) {
    case TCuePositionType::ptCueIn:
    case TCuePositionType::ptFadeIn:
    case TCuePositionType::ptRamp1:
    case TCuePositionType::ptRamp2:
    case TCuePositionType::ptRamp3:
    case TCuePositionType::ptHookFade:
    case TCuePositionType::ptHookOut:
    case TCuePositionType::ptLoopOut:
        return true;
    default:
        return false;
    }
}

// The distance from the middle line, the same above and below it. On a height of 100 a linear
// value of 0.5 gives 25; values above 1 are clamped and stay at the edge of the rectangle.
int EnvelopeValueToOffset(const QRect& iRect, float iValue) {
    const double linear = std::clamp(double(DBToLinear(iValue)), 0.0, 1.0);
    return int(std::trunc(iRect.height() / 2.0 * linear));
}

// The way back from a mouse row. With top 10 and height 100 the middle is row 60, so row 35 on the
// upper side is 25 away and gives the decibels of 0.5. A row on the other side of the middle
// counts as distance 0, one beyond the edge as full level.
float OffsetToEnvelopeValue(const QRect& iRect, int iY, TEnvelopeDirection iDirection) {
    const int half = iRect.height() / 2;
    const int middle = iRect.top() + half;
    const int distance =
        std::clamp(iDirection == TEnvelopeDirection::edAbove ? middle - iY : iY - middle, 0, half);
    // Half is 0 for a rectangle less than two pixels high, which must not be divided by.
    return LinearToDB(half > 0 ? float(distance) / float(half) : 0.0f);
}

// Needs one peak for each column of iRect, or it throws. The painter's pen, brush and font are
// changed and not restored.
void DrawWaveform(const IInstanceDataPtr& iInstance, QPainter& iPainter, const QRect& iRect,
                  const std::vector<float>& iPeaks, const IEnvelopePtr& iTempEnvelope,
                  TCuePositionType iTempPositionType, TTimeValue iTempPosition, bool iFocused,
                  TTimeValue iCurrentPosition, double iResolution, TTimeValue iOffset,
                  const IPlaylistItemPtr& iItem, const TWaveformSkin& iSkin, TWaveformOptions iOptions) {
    iPainter.fillRect(iRect, ColorOfTColor(iSkin.GetColor(TWaveformColor::wcInactive)));
    // Refused after the fill, so that what was there before does not stand as if drawn.
    if (int(iPeaks.size()) != iRect.width())
        throw Exception(QStringLiteral("Data array length does not match drawing rect size"));
    // Without anything to scale by, the inactive fill is the whole picture.
    if (!iItem || !iItem->IsCueable() || iItem->GetDuration() == 0 || iResolution == 0)
        return;
    // An envelope being edited takes the place of the item's own. With neither, the point arrays
    // stay empty and the envelope is drawn as a flat line at 0 dB.
    const IEnvelopePtr envelope = iTempEnvelope ? iTempEnvelope : iItem->GetVolumeEnvelope();
    TTimeValueArray pointPositions;
    TSingleArray pointValues;
    if (envelope)
        envelope->GetSortedPoints(pointPositions, pointValues);
    TWaveformPainter p(iPainter, iRect, iResolution, iOffset, iSkin, iOptions);
    // Held until the function returns, because amplification, cue positions and cue data are read
    // from the item at different stages below.
    TUpdateObject::TReadLocker lock(*iItem);
    const TTimeValue d = iItem->GetDuration();
    TCuePositions positions{};
    for (int k = 0; k < cCuePositionTypeCount; ++k)
        positions[size_t(k)] = iItem->GetCuePosition(TCuePositionType(k));
    // Replaces the position in the local copy only. It has to happen before the fade end is
    // calculated, so that the fades and colours follow a marker while it is dragged; a negative
    // value means there is none.
    if (iTempPosition >= 0)
        CuePosition(positions, iTempPositionType) = iTempPosition;
    const TTimeValue fadeEnd =
        CalculateFadeEnd(positions, d, iItem->GetFadeDuration(), iInstance->GetDefaultFadeDuration(),
                         iInstance->GetOptions().Contains(TGlobalOption::goFadeOutToCueOut));
    const TTimeValue fadeOut = CuePosition(positions, TCuePositionType::ptFadeOut);
    const TTimeValue cueIn = std::max(0.0, CuePosition(positions, TCuePositionType::ptCueIn));
    // A fade in that does not end after cue in counts as none. This also keeps the divisor fadeIn
    // - cueIn below above zero.
    const TTimeValue fadeIn = CuePosition(positions, TCuePositionType::ptFadeIn) > cueIn
                                  ? CuePosition(positions, TCuePositionType::ptFadeIn)
                                  : 0;
    const TTimeValue cueInPosition = CuePosition(positions, TCuePositionType::ptCueIn);
    const TTimeValue cueOutPosition = CuePosition(positions, TCuePositionType::ptCueOut);

    // The part of the item that is visible, from time 0 to its end, clipped to iRect. The clipping
    // also keeps the peak index in the loop within the array; columns outside keep the inactive
    // colour.
    const int areaLeft = std::max(p.PositionToPixel(0), iRect.left());
    const int areaRight = std::min(iRect.left() + iRect.width(), p.PositionToPixel(d));
    const QRect area(areaLeft, iRect.top(), std::max(0, areaRight - areaLeft), iRect.height());
    iPainter.fillRect(area, ColorOfTColor(iSkin.GetColor(TWaveformColor::wcBackground)));
    const int top = iRect.top();
    const int h = area.height();
    const int middle = top + h / 2;
    const double amplification = iItem->GetAmplification();
    for (int x = areaLeft; x < areaRight; ++x) {
        const TTimeValue t = p.PixelToPosition(x);
        // Envelope and amplification are both in decibels, so they are added before the conversion
        // to a linear factor.
        double gain = iOptions.Contains(TWaveformOption::woVolumeEnvelope) && envelope
                          ? DBToLinear(float(envelope->GetValueAtPosition(t, d) + amplification))
                          : DBToLinear(float(amplification));
        // Silent up to cue in, then rising linearly: with cue in at 2 and fade in at 6, time 3 has
        // a quarter of the gain.
        if (fadeIn > 0 && t < fadeIn)
            gain = t > cueIn ? gain * (t - cueIn) / (fadeIn - cueIn) : 0;
        // Falls linearly to zero at fadeEnd: from 10 to 14, time 13 has a quarter left. Testing t
        // >= fadeEnd first avoids a division by zero when the fade has no length.
        if (fadeOut > 0 && t >= fadeOut)
            gain = t >= fadeEnd ? 0 : gain * (1 - (t - fadeOut) / (fadeEnd - fadeOut));
        TWaveformColor colour;
        // Being outside the cue range wins over being played. A cue out of 0 or less means the
        // range is open to the end.
        if (t < cueInPosition || (cueOutPosition > 0 && t >= cueOutPosition))
            colour = TWaveformColor::wcCue;
        else if (iOptions.Contains(TWaveformOption::woCurrentPositionColor) && iCurrentPosition > 0 &&
                 t < iCurrentPosition)
            colour = TWaveformColor::wcPlayed;
        else
            colour = iFocused ? TWaveformColor::wcFocused : TWaveformColor::wcNormal;
        const double peak = std::clamp(double(iPeaks[size_t(x - iRect.left())]), -2.0, 2.0);
        // Symmetrical about the middle: at height 100 a peak of 0.5 reaches from 25 to 75. The
        // lower limit of middle + 1 leaves a one-pixel line where there is silence.
        const auto column = [&](double iPeak, const QColor& iColor) {
            VerticalLine(iPainter, x, top + int(std::trunc(h / 2.0 * (1 - iPeak))),
                         std::max(middle + 1, top + int(std::trunc(h / 2.0 * (1 + iPeak)))), iColor);
        };
        // The unreduced peak goes first and the scaled one over it, so the dim rest shows how much
        // the fade or envelope takes away.
        if (gain < 1)
            column(peak, Dimmed(iSkin.GetColor(colour)));
        column(peak * gain, ColorOfTColor(iSkin.GetColor(colour)));
    }

    if (iOptions.Contains(TWaveformOption::woVolumeEnvelope)) {
        iPainter.setPen(QPen(ColorOfTColor(iSkin.GetColor(TWaveformColor::wcEnvelopeLine)),
                             iSkin.GetDimension(TWaveformDimension::wdEnvelopeLineWidth)));
        iPainter.setBrush(ColorOfTColor(iSkin.GetColor(TWaveformColor::wcEnvelope)));
        // One polygon above the middle and its mirror image below. Each starts and ends at the 0
        // dB level, so the closing edge runs along that level and the fill lies between it and the
        // envelope.
        for (const int sign : {-1, 1}) {
            QPolygon polygon;
            polygon << QPoint(p.PositionToPixel(0), middle + sign * EnvelopeValueToOffset(area, 0));
            for (size_t i = 0; i < pointPositions.size(); ++i)
                polygon << QPoint(p.PositionToPixel(pointPositions[i]),
                                  middle + sign * EnvelopeValueToOffset(area, pointValues[i]));
            polygon << QPoint(p.PositionToPixel(d), middle + sign * EnvelopeValueToOffset(area, 0));
            iPainter.drawPolygon(polygon);
        }
        const QColor box = ColorOfTColor(iSkin.GetColor(TWaveformColor::wcEnvelopeBox));
        // The handles come after both polygons so that neither covers them; each point has one
        // above and one below the middle.
        for (size_t i = 0; i < pointPositions.size(); ++i) {
            const int x = p.PositionToPixel(pointPositions[i]);
            const int e = EnvelopeValueToOffset(area, pointValues[i]);
            for (const int y : {middle - e, middle + e})
                iPainter.fillRect(x - 1, y - 2, 4, 5, box);
        }
        iPainter.setBrush(Qt::NoBrush);
    }

    if (iOptions.Contains(TWaveformOption::woCurrentPositionLine))
        VerticalLine(iPainter, p.PositionToPixel(iCurrentPosition), top, p.Bottom() - 1,
                     ColorOfTColor(iSkin.GetColor(TWaveformColor::wcPosition)),
                     iSkin.GetDimension(TWaveformDimension::wdPositionLineWidth));

    // Set before any text is measured, because the text height here and the boxes in Text come
    // from the painter's current font.
    iPainter.setFont(FontOfSettings(iSkin.GetFont(TWaveformFont::wfCuePosition)));
    if (!iOptions.Contains(TWaveformOption::woCueData))
        return;
    const int textHeight = iPainter.fontMetrics().boundingRect(QStringLiteral("0")).height();
    for (int k = 0; k < cCuePositionTypeCount; ++k) {
        const auto type = TCuePositionType(k);
        const TTimeValue position = positions[size_t(k)];
        // Zero or less stands for a position that is not set, so a cue in at the very start gets
        // no marker.
        if (position <= 0)
            continue;
        const QColor color = ColorOfTColor(CuePositionCategoryColor(CuePositionCategory(type)));
        iPainter.setPen(color);
        const int x = p.PositionToPixel(position);
        VerticalLine(iPainter, x, top, p.Bottom() - 1, color,
                     iSkin.GetDimension(TWaveformDimension::wdCueMarkerLineWidth));
        // Two lines from the marker's ends meeting at half height in iTipX, where the fade is
        // silent: to the right for a fade out, to the left for a fade in. The pen is set back for
        // the labels that follow.
        const auto fadeLines = [&](int iTipX, int iWidth) {
            iPainter.setPen(QPen(color, iWidth));
            iPainter.drawLine(x, top, iTipX, top + h / 2);
            iPainter.drawLine(iTipX, top + h / 2, x, p.Bottom() - 1);
            iPainter.setPen(color);
        };
        if (type == TCuePositionType::ptFadeOut && iOptions.Contains(TWaveformOption::woFadeEnvelope) &&
            fadeOut < fadeEnd)
            fadeLines(p.PositionToPixel(fadeEnd), iSkin.GetDimension(TWaveformDimension::wdFadeLineWidth));
        if (type == TCuePositionType::ptFadeIn && iOptions.Contains(TWaveformOption::woFadeEnvelope) &&
            fadeIn > 0)
            fadeLines(p.PositionToPixel(cueIn), iSkin.GetDimension(TWaveformDimension::wdCueMarkerLineWidth));
        p.Labels(x, WaveformLabelRight(type), Translate(TEnum<TCuePositionType>::ToCaption(type)), position,
                 textHeight);
    }
    if (const ICueDataPtr cueData = iItem->GetCueData())
        for (int i = 0; i < cueData->GetCount(); ++i) {
            const ICueDataItemPtr marker = cueData->GetItem(i);
            p.CueDataMarker(marker->GetParameters(), marker->GetPosition(), textHeight);
        }
    // A container also shows where its inner items start, each title at the offset held in the
    // metadata of the same index.
    if (const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(iItem))
        if (const IPlaylistPtr inner = container->GetPlaylist())
            for (int i = 0; i < inner->GetCount(); ++i)
                p.CueDataMarker(inner->GetItem(i)->GetTitle(), inner->GetMetadata(i)->GetOffset(),
                                textHeight);
}
