/*
 * Paints a playlist item's progress by filling rectangles over one another, with positions scaled
 * to pixels. DrawProgressBar draws an idle frame if item or source cannot be cued, and otherwise
 * runs DrawBar directly or through an off-screen image. DrawBar gathers the positions, lets
 * DrawRamp claim all, half or none of the area for the countdown to a ramp marker, and paints the
 * main bar in what remains. Later fills cover earlier ones, so the drawing order matters.
 */
#include "GUI/Controls/ProgressBarPainter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "GUI/Controls/ColorBox.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using T = TCuePositionType;

// Edges as left, top, right, bottom with the right and bottom edges exclusive.
struct TEdges {
    int Left, Top, Right, Bottom;
    int Width() const { return Right - Left; }
};

// Skips empty and inverted areas, so callers need not check. A frame two pixels high or less thus
// shows its border alone.
void Fill(QPainter& iPainter, const TEdges& iArea, TColor iColor) {
    if (iArea.Right > iArea.Left && iArea.Bottom > iArea.Top)
        iPainter.fillRect(QRect(iArea.Left, iArea.Top, iArea.Right - iArea.Left, iArea.Bottom - iArea.Top),
                          ColorOfTColor(iColor));
}

// A one-pixel border in iPen around an inside in iBrush.
void Frame(QPainter& iPainter, const TEdges& iArea, TColor iPen, TColor iBrush) {
    Fill(iPainter, iArea, iPen);
    Fill(iPainter, {iArea.Left + 1, iArea.Top + 1, iArea.Right - 1, iArea.Bottom - 1}, iBrush);
}

// iWidth x iPart / iWhole truncated toward zero; 0 when there is no span to scale by.
int Scale(int iWidth, double iPart, double iWhole) {
    // Written as a negation so that NaN also gives 0.
    if (!(iWhole > 0))
        return 0;
    const double value = double(iWidth) * iPart / iWhole;
    // Clamped before the conversion, since a double outside int's range must not be cast.
    // Scale(200, 30, 120) is 50, and a part beyond the whole stops at 200.
    return int(std::clamp(value, -double(iWidth), double(iWidth)));
}

struct TPositions {
    double Pos, Start, End, CueIn, RampPos, OutroStart;
};

TPositions PositionsOf(IPlaylistItem& iItem, IInstanceData& iInstance, IAudioSource& iSource,
                       bool iHookMode) {
    TPositions result{};
    result.Pos = iSource.GetPosition();
    result.CueIn = iItem.GetCuePosition(T::ptCueIn);
    if (iHookMode) {
        const double hookOut = iItem.GetCuePosition(T::ptHookOut);
        const double hookFade = iItem.GetCuePosition(T::ptHookFade);
        result.Start = iItem.GetCuePosition(T::ptHookIn);
        // A marker of 0 counts as unset. With a duration of 200, hook out at 90 and hook fade at
        // 85, the end is 85 if the fade option is on and 90 if not.
        result.End = hookOut > 0 ? std::min(hookOut, iItem.GetDuration()) : iItem.GetDuration();
        if (iInstance.GetOptions().Contains(TGlobalOption::goFadeOutEffectiveEnd) && hookFade > 0)
            result.End = std::min(result.End, hookFade);
    } else {
        result.Start = result.CueIn;
        result.End = iItem.GetEffectiveDisplayEnd();
    }
    result.RampPos = result.CueIn;
    const double outro = iItem.GetCuePosition(T::ptOutro);
    // Never later than End, so a missing outro makes the two equal and DrawBar paints none.
    result.OutroStart = outro > 0 ? std::min(result.End, outro) : result.End;
    return result;
}

// Draws the ramp bar and gives the area left for the main bar, or false when the ramp bar
// takes the whole bar.
bool DrawRamp(QPainter& iPainter, IPlaylistItem& iItem, TPositions& ioPos, const TEdges& iWork,
              const TProgressBarColors& iColors, TProgressBarOptions iOptions, TEdges& oBar) {
    oBar = iWork;
    if (!iOptions.Contains(TProgressBarOption::pboRamp))
        return true;
    const std::pair<T, TColor> markers[] = {
        {T::ptRamp1, iColors.Ramp1}, {T::ptRamp2, iColors.Ramp2}, {T::ptRamp3, iColors.Ramp3}};
    const bool nearest = iOptions.Contains(TProgressBarOption::pboNearestRamp);
    double rampEnd = 0;
    TColor rampColor = iColors.Ramp1;
    if (nearest) {
        // Finds the closest marker ahead of the playing position and, in RampPos, the last one
        // passed since cue in, whatever order the markers have. With cue in 0, markers at 5, 12
        // and 20 and position 8, the ramp runs from 5 to 12 in the colour of Ramp2.
        for (const auto& [type, color] : markers) {
            const double value = iItem.GetCuePosition(type);
            if (value > 0 && value > ioPos.Pos && (rampEnd <= 0 || value < rampEnd)) {
                rampEnd = value;
                rampColor = color;
            }
            if (value > 0 && value > ioPos.CueIn && value <= ioPos.Pos && value > ioPos.RampPos)
                ioPos.RampPos = value;
        }
    } else {
        for (const auto& marker : markers)
            rampEnd = std::max(rampEnd, iItem.GetCuePosition(marker.first));
    }
    const double rampLimit = std::min(ioPos.End, rampEnd);
    // Once the position has reached the limit, or no marker is set, nothing is drawn here and the
    // main bar gets the whole area.
    if (!(ioPos.Pos < rampLimit && rampLimit > ioPos.Start))
        return true;

    const bool split = iOptions.Contains(TProgressBarOption::pboSplit);
    TEdges ramp = iWork;
    // The halves share one pixel row, so a single border line parts them: at height 20 the ramp
    // takes rows 0 to 10 and the main bar 10 to 19.
    if (split) {
        const int height = iWork.Bottom - iWork.Top;
        ramp.Bottom = iWork.Top + height / 2 + 1;
        oBar.Top = iWork.Top + height / 2;
    }
    // The inside starts in the elapsed colour; the fills below run from the playing position to
    // the right edge and leave the elapsed part showing.
    Frame(iPainter, ramp, iColors.Border, iColors.ElapsedRamp);
    const TEdges inner{ramp.Left, ramp.Top + 1, ramp.Right - 1, ramp.Bottom - 1};
    if (nearest) {
        const int x = std::max(
            0, Scale(iWork.Width() - 2, std::max(0.0, ioPos.Pos - ioPos.RampPos), rampLimit - ioPos.RampPos));
        Fill(iPainter, {iWork.Left + x + 1, inner.Top, inner.Right, inner.Bottom}, rampColor);
    } else {
        // Each marker's fill reaches the right edge and the next covers it from the previous
        // marker on. With cue in 0, markers 5, 12 and 20, position 8 and width 200, left starts at
        // 81: Ramp1 is fully covered by Ramp2, which shows from 81 to 120, and Ramp3 follows from
        // 121. Markers that are unset or not later than the previous one are skipped.
        double previous = ioPos.CueIn;
        int left = iWork.Left + Scale(iWork.Width(), std::min(ioPos.Pos, rampLimit), rampLimit) + 1;
        for (const auto& [type, color] : markers) {
            const double value = iItem.GetCuePosition(type);
            if (value > previous) {
                Fill(iPainter, {left, inner.Top, inner.Right, inner.Bottom}, color);
                left = iWork.Left +
                       Scale(iWork.Width(), std::min(std::max(ioPos.Pos, value), rampLimit), rampLimit) + 1;
                previous = value;
            }
        }
    }
    return split;
}

void DrawBar(QPainter& iPainter, IPlaylistItem& iItem, IInstanceData& iInstance, IAudioSource& iSource,
             const TEdges& iWork, const TProgressBarColors& iColors, TProgressBarOptions iOptions,
             bool iHookMode) {
    TPositions pos = PositionsOf(iItem, iInstance, iSource, iHookMode);
    TEdges bar{};
    if (!DrawRamp(iPainter, iItem, pos, iWork, iColors, iOptions, bar))
        return;
    Frame(iPainter, bar, iColors.Border, iColors.Elapsed);
    const TEdges inner{bar.Left + 1, bar.Top + 1, bar.Right - 1, bar.Bottom - 1};
    Fill(iPainter, inner, iColors.Remain);
    // A hook or cue range of no length (markers in the wrong order) has nothing to scale
    // by: the bar stays as it is, without an outro or a played part.
    const double span = pos.End - pos.Start;
    const double outro = pos.OutroStart - pos.Start;
    const double played = pos.Pos - pos.Start;
    if (span <= 0)
        return;
    // The outro goes first so that the played part can cover it. For a span of 100, outro at 80,
    // 90 played and 200 pixels, the outro fills 160 to 200 and the elapsed colour then 0 to 180.
    if (outro < span)
        Fill(iPainter,
             {inner.Left + std::max(0, Scale(inner.Width(), outro, span)), inner.Top, inner.Right,
              inner.Bottom},
             iColors.Outro);
    if (played > 0)
        Fill(iPainter,
             {inner.Left, inner.Top, inner.Left + Scale(inner.Width(), std::min(played, span), span),
              inner.Bottom},
             iColors.Elapsed);
}

} // namespace

void DrawProgressBar(const std::shared_ptr<IPlaylistItem>& iItem, const IInstanceDataPtr& iInstance,
                     const std::shared_ptr<IAudioSource>& iSource, QPainter& iPainter, const QRect& iRect,
                     const TProgressBarColors& iColors, TProgressBarOptions iOptions, bool iHookMode,
                     bool iBuffered) {
    // Built from width and height because QRect's right and bottom are inclusive, one less than
    // the edges used here.
    const TEdges rect{iRect.left(), iRect.top(), iRect.left() + iRect.width(), iRect.top() + iRect.height()};
    if (rect.Left > rect.Right || rect.Top > rect.Bottom)
        return;
    if (!iItem || !iItem->IsCueable() || !iSource || !iSource->IsCueable() || !iInstance) {
        Frame(iPainter, rect, iColors.IdleBorder, iColors.Idle);
        return;
    }
    if (!iBuffered) {
        DrawBar(iPainter, *iItem, *iInstance, *iSource, rect, iColors, iOptions, iHookMode);
        return;
    }
    // An empty size would give a null image, on which no painter can start.
    if (rect.Right == rect.Left || rect.Bottom == rect.Top)
        return;
    // A new QImage is uninitialised, so DrawBar has to paint every pixel; its frames cover the
    // full area, split or not.
    QImage buffer(rect.Right - rect.Left, rect.Bottom - rect.Top, QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the image is drawn, and the bar is drawn from
        // 0, 0 and placed by drawImage.
        QPainter painter(&buffer);
        DrawBar(painter, *iItem, *iInstance, *iSource, {0, 0, buffer.width(), buffer.height()}, iColors,
                iOptions, iHookMode);
    }
    iPainter.drawImage(rect.Left, rect.Top, buffer);
}
