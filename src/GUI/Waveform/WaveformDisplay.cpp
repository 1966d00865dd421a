/*
 * Draws an item's peaks with its cue marks and volume envelope, and lets the mouse scroll, zoom
 * and edit them. Painting is lazy and has two stages: InvalidateData marks peaks and image stale,
 * InvalidateImage the image alone, and paintEvent rebuilds what is stale through UpdateData and
 * then UpdateImage. fOffset, the first visible column, and fZoomLevel define the mapping between
 * time and columns that drawing, hit testing and dragging share. A mouse press stores what it hit
 * in fHitInfo; moves then change a temporary copy or the item itself, and the release writes a
 * temporary copy back.
 */
#include "GUI/Waveform/WaveformDisplay.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "GUI/Controls/DrawingTools.h"
#include "GUI/Waveform/CueMarkerDragSource.h"
#include "GUI/Waveform/DummyPeakAnalyzer.h"
#include "GUI/Waveform/ItemPeakAnalyzer.h"
#include "GUI/Waveform/WaveformDrawing.h"
#include "GUI/Waveform/WaveformHitTest.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTime>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Interval of both the position poll and the busy animation.
constexpr int cTimerMs = 50;
// How far beyond the top or bottom row an envelope point still snaps to it.
constexpr int cEnvelopeSnap = 5;

} // namespace

// Without woReadOnly, woLiveUpdate and woCueDataTest the item can be edited, a dragged marker is
// only a preview until the release, and setting a marker does not move the playing position.
TWaveformOptions DefaultWaveformOptions() {
    return {TWaveformOption::woCurrentPositionLine,
            TWaveformOption::woCueData,
            TWaveformOption::woCueDataLabel,
            TWaveformOption::woCueDataPosition,
            TWaveformOption::woFadeEnvelope,
            TWaveformOption::woVolumeEnvelope,
            TWaveformOption::woTimeline,
            TWaveformOption::woScrollbar,
            TWaveformOption::woMouseNavigation};
}

TWaveformDisplay::TWaveformDisplay(QWidget* iParent, IInstanceDataPtr iInstance)
    : QWidget(iParent), fInstance(std::move(iInstance)),
      fMessageQueue(std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TWaveformDisplay"))),
      fOptions(DefaultWaveformOptions()) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Without tracking, Qt sends moves only while a button is held, and the cursor could not
    // change over a mark.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fSkin.LoadSkin(*fInstance->GetConfig(), QStringLiteral("skin"), QString(), {QStringLiteral("Waveform")});
    // A message from the item redraws the marks over the peaks already fetched. DATA_READY from
    // any other sender means that the peaks themselves have to be fetched again.
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) {
        if (fItem && iMessage->GetSender() == fItem->GetObjectID())
            InvalidateImage();
        else if (iMessage->GetMessageType() == QLatin1String("DATA_READY"))
            InvalidateData();
    });
    fScrollBar = new QScrollBar(Qt::Horizontal, this);
    // UpdateScrollBar blocks this signal while it sets the bar, so what arrives here is scrolling
    // done on the bar itself.
    connect(fScrollBar, &QScrollBar::valueChanged, this, [this](int iValue) {
        if (iValue != fOffset) {
            fOffset = iValue;
            InvalidateData();
        }
    });
    // Repaints only when the position line reaches another column. With 800 columns for a duration
    // of 200, the positions 10.0 and 10.2 both fall into column 40 and cost no redraw.
    connect(&fPositionTimer, &QTimer::timeout, this, [this] {
        if (OnGetPosition && PositionToX(OnGetPosition()) != fLastPaintPositionX)
            InvalidateImage();
    });
    // Only a repaint, no invalidation: paintEvent puts the next step of the busy indicator over
    // the image it already has.
    connect(&fBusyTimer, &QTimer::timeout, this, [this] { update(); });
    fPositionTimer.start(cTimerMs);
    UpdateScrollBar();
    UpdateLayout();
}

TWaveformDisplay::~TWaveformDisplay() {
    fPositionTimer.stop();
    fBusyTimer.stop();
    if (fItem)
        fMessageQueue->EndObserve(fItem);
    ReleasePeakAnalyzer();
}

// Setting the same item again keeps zoom and offset. A new one starts unzoomed, and its analyzer
// is created by UpdateData at the next paint.
void TWaveformDisplay::SetItem(const IPlaylistItemPtr& iItem) {
    if (iItem == fItem)
        return;
    if (fItem)
        fMessageQueue->EndObserve(fItem);
    ReleasePeakAnalyzer();
    fBusyTimer.stop();
    // The old hit may hold a cue item or an envelope point of the old item, which further mouse
    // moves would go on changing.
    fHitInfo = TWaveformHitInfo();
    fMouseMovedWhileDown = false;
    fPeakData.assign(size_t(width()), 0.0f);
    fItem = iItem;
    if (fItem)
        fMessageQueue->BeginObserve(fItem);
    fOffset = 0;
    fZoomLevel = 1;
    UpdateScrollBar();
    InvalidateData();
}

void TWaveformDisplay::SetOptions(TWaveformOptions iOptions) {
    if (iOptions == fOptions)
        return;
    fOptions = iOptions;
    UpdateScrollBar();
    // Scroll bar and timeline take their height from the image, so the layout comes before the
    // redraw. The width stays the same, and with it the peaks remain valid.
    UpdateLayout();
    InvalidateImage();
}

// Column relative to the left edge of the view, not clipped: a time scrolled out gives a negative
// column or one beyond the width. No item, no duration or a time past the end gives -1. With width
// 800, zoom 2, offset 400 and duration 100, the time 50 is in column 400.
int TWaveformDisplay::PositionToX(TTimeValue iTime) const {
    if (!fItem)
        return -1;
    const TTimeValue d = fItem->GetDuration();
    if (d <= 0 || iTime > d)
        return -1;
    return int(std::trunc(double(width()) * fZoomLevel * iTime / d - fOffset));
}

// The same mapping without the limit at the end, and 0 instead of -1 when there is no duration.
// Zoom and the scrolling drag calculate on with the result, so a special value would shift the
// view.
int TWaveformDisplay::ColumnOf(TTimeValue iTime) const {
    const TTimeValue d = fItem ? fItem->GetDuration() : 0;
    return d > 0 ? int(std::trunc(double(width()) * fZoomLevel * iTime / d - fOffset)) : 0;
}

// Inverse of PositionToX. A column outside the widget can give a time below 0 or past the end,
// which is why the drags in mouseMoveEvent clamp the result.
TTimeValue TWaveformDisplay::XToPosition(int iX) const {
    if (!fItem)
        return 0;
    return fItem->GetDuration() * (iX + fOffset) / (double(width()) * fZoomLevel);
}

// Stacks waveform, timeline and scroll bar from top to bottom; the waveform gets the height the
// other two leave.
void TWaveformDisplay::UpdateLayout() {
    const int w = width();
    int imageHeight = height();
    if (fOptions.Contains(TWaveformOption::woScrollbar))
        imageHeight -= fScrollBar->sizeHint().height();
    // Height 0 is what a hidden timeline keeps; AdjustHeight is called only for a shown one.
    fTimelineImage.SetSize(w, 0);
    if (fOptions.Contains(TWaveformOption::woTimeline))
        fTimelineImage.AdjustHeight(fSkin);
    const int timelineHeight = fTimelineImage.Image().height();
    imageHeight = std::max(0, imageHeight - timelineHeight);
    // A new QImage has uninitialised pixels, so UpdateData, SetOptions and resizeEvent mark the
    // image stale along with the layout.
    if (fImage.width() != w || fImage.height() != imageHeight)
        fImage = QImage(w, imageHeight, QImage::Format_RGB32);
    fWaveformRect = QRect(0, 0, w, imageHeight);
    fTimelineRect = QRect(0, imageHeight, w, timelineHeight);
    fScrollBar->setGeometry(0, imageHeight + timelineHeight, w, fScrollBar->sizeHint().height());
}

// Fetches one peak per visible column. Runs only from paintEvent, so several invalidations before
// a paint cost one fetch.
void TWaveformDisplay::UpdateData() {
    const int w = width();
    fPeakData.assign(size_t(std::max(0, w)), 0.0f);
    const TTimeValue d = fItem ? fItem->GetDuration() : 0;
    if (fItem && w >= 1 && d > 0) {
        // Created at the first need and observed, so that its messages reach the handler set in
        // the constructor.
        if (!fPeakAnalyzer) {
            fPeakAnalyzer = CreateItemPeakAnalyzer(fInstance, fItem);
            fMessageQueue->BeginObserve(fPeakAnalyzer);
        }
        // Start time of the view and columns per unit of time. Width 800, zoom 2, offset 400 and
        // duration 100 give a start of 25 and a resolution of 16.
        fOffsetTV = d * fOffset / (double(w) * fZoomLevel);
        fResolution = double(w) * fZoomLevel / d;
        fIncompleteData = !fPeakAnalyzer->GetData(fOffsetTV, fResolution, fPeakData);
    } else {
        fIncompleteData = false;
        if (!std::dynamic_pointer_cast<TDummyPeakAnalyzer>(fPeakAnalyzer)) {
            ReleasePeakAnalyzer();
            fPeakAnalyzer = std::make_shared<TDummyPeakAnalyzer>(fInstance);
            fMessageQueue->BeginObserve(fPeakAnalyzer);
        }
    }
    if (fIncompleteData) {
        // Starting a running QTimer begins its interval anew, so frequent updates would keep
        // putting off the next tick.
        if (!fBusyTimer.isActive())
            fBusyTimer.start(cTimerMs);
    } else {
        fBusyTimer.stop();
    }
    fDataValid = true;
    UpdateLayout();
    // The image still shows the old peaks; paintEvent tests this flag next and redraws within the
    // same paint.
    fImageValid = false;
}

// Without a callback the position is -1, the value UpdateImage also hands to the timeline when the
// position line is switched off.
TTimeValue TWaveformDisplay::CurrentPosition() const {
    return OnGetPosition ? OnGetPosition() : -1;
}

void TWaveformDisplay::UpdateImage() {
    const TTimeValue current = CurrentPosition();
    const bool active = fItem && fItem->IsCueable() && fItem->GetDuration() > 0;
    if (fOptions.Contains(TWaveformOption::woTimeline)) {
        if (!active)
            fTimelineImage.DrawEmpty(fSkin, false);
        else
            fTimelineImage.DrawTimeline(
                fSkin, fOffset, 0, fOptions.Contains(TWaveformOption::woCurrentPositionLine) ? current : -1,
                fResolution);
    }
    // With no width or height left, fImage is null and a QPainter cannot paint on it.
    if (!fImage.isNull()) {
        QPainter painter(&fImage);
        DrawWaveform(fInstance, painter, QRect(0, 0, fImage.width(), fImage.height()), fPeakData,
                     fTempEnvelope, fTempPositionType, fTempPosition, hasFocus(), current, fResolution,
                     fOffsetTV, fItem, fSkin, fOptions);
    }
    // The position timer compares against this column, so it has to be stored with each redraw.
    fLastPaintPositionX = PositionToX(current);
    fImageValid = true;
}

void TWaveformDisplay::paintEvent(QPaintEvent*) {
    // The data comes first, because UpdateData clears fImageValid and so forces the redraw below.
    if (!fDataValid)
        UpdateData();
    if (!fImageValid)
        UpdateImage();
    QPainter painter(this);
    if (fIncompleteData && !fImage.isNull()) {
        // The indicator goes onto a copy. Drawn into fImage, its steps would pile up, as the image
        // is not redrawn between two ticks.
        fDoubleBuffer = fImage.copy();
        QPainter buffer(&fDoubleBuffer);
        const double seconds = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        // Twelve steps per turn at one and a half turns a second, taken from the clock and so
        // independent of how often a paint comes. At 10.5 seconds the product is 15.75, and its
        // fraction 0.75 gives step 9.
        const int step = int(std::trunc((seconds * 1.5 - std::floor(seconds * 1.5)) * 12)) % 12;
        DrawBusyIndicator(buffer, fImage.rect().center(), fImage.height() / 8, step);
        painter.drawImage(0, 0, fDoubleBuffer);
    } else {
        painter.drawImage(0, 0, fImage);
    }
    if (fTimelineImage.Image().height() >= 1)
        painter.drawImage(0, fImage.height(), fTimelineImage.Image());
}

void TWaveformDisplay::resizeEvent(QResizeEvent*) {
    UpdateScrollBar();
    UpdateLayout();
    // There is one peak per column, so a new width needs new peaks and not just a redraw.
    InvalidateData();
}

void TWaveformDisplay::InvalidateData() {
    fDataValid = false;
    fImageValid = false;
    update();
}

// Enough when marks, envelope, focus or playing position change; the peaks fetched before are used
// again.
void TWaveformDisplay::InvalidateImage() {
    fImageValid = false;
    update();
}

void TWaveformDisplay::UpdateScrollBar() {
    if (!fOptions.Contains(TWaveformOption::woScrollbar)) {
        fScrollBar->hide();
        return;
    }
    fScrollBar->show();
    // setRange can clamp the old value and emit valueChanged, whose handler would overwrite
    // fOffset before setValue reads it.
    const QSignalBlocker blocker(fScrollBar);
    const int w = width();
    if (fItem && fZoomLevel != 1) {
        fScrollBar->setRange(0, w * fZoomLevel - 1);
        fScrollBar->setPageStep(w);
        fScrollBar->setValue(fOffset);
        fScrollBar->setEnabled(true);
    } else {
        fScrollBar->setRange(0, 0);
        fScrollBar->setValue(0);
        fScrollBar->setEnabled(false);
    }
}

// Clamps the first visible column; with width 800 and zoom 2 the range is 0 to 799, and unzoomed
// it is 0. Callers have to update the scroll bar and invalidate the data themselves.
void TWaveformDisplay::SetOffset(int iOffset) {
    fOffset = fZoomLevel == 1 ? 0 : std::clamp(iOffset, 0, std::max(0, (fZoomLevel - 1) * width() - 1));
}

// Doubles or halves the zoom and keeps the time under iRefPoint in its column; a negative
// iRefPoint means the middle. At the zoom limits nothing happens.
void TWaveformDisplay::Zoom(int iRefPoint, bool iIn) {
    if (!fItem || (iIn && fZoomLevel >= cMaxZoomLevel) || (!iIn && fZoomLevel <= 1))
        return;
    const int w = width();
    const int r = iRefPoint < 0 ? w / 2 : std::clamp(iRefPoint, 0, std::max(0, w - 1));
    // Has to be read before fZoomLevel changes, since the mapping depends on it.
    const TTimeValue t = XToPosition(r);
    fZoomLevel = iIn ? fZoomLevel * 2 : fZoomLevel / 2;
    // ColumnOf plus fOffset is the column counted from the item's start. With width 800, zooming
    // in from level 1 at column 600 moves that time to column 1200, so the offset becomes 600.
    SetOffset(ColumnOf(t) + fOffset - r);
    UpdateScrollBar();
    InvalidateData();
}

void TWaveformDisplay::ZoomIn(int iRefPoint) {
    Zoom(iRefPoint, true);
}

void TWaveformDisplay::ZoomOut(int iRefPoint) {
    Zoom(iRefPoint, false);
}

void TWaveformDisplay::ZoomOutFull() {
    if (!fItem || fZoomLevel <= 1)
        return;
    fZoomLevel = 1;
    fOffset = 0;
    UpdateScrollBar();
    InvalidateData();
}

void TWaveformDisplay::ReloadWaveform() {
    if (!fItem)
        return;
    // The cache is cleared while the analyzer is still held; the next paint creates and
    // initialises a new one.
    if (fPeakAnalyzer)
        fPeakAnalyzer->ClearCache();
    ReleasePeakAnalyzer();
    InvalidateData();
}

// Counterpart of the BeginObserve in UpdateData. An analyzer has to be released here before
// another takes its place, or its observation would never be ended.
void TWaveformDisplay::ReleasePeakAnalyzer() {
    if (fPeakAnalyzer)
        fMessageQueue->EndObserve(fPeakAnalyzer);
    fPeakAnalyzer.reset();
}

// Tests in order of priority: timeline, marks of the item, unset markers at the edges, bare
// waveform. Without a cueable item that has a duration, or outside both areas, the default hit is
// returned.
TWaveformHitInfo TWaveformDisplay::HitTest(int iX, int iY) {
    TWaveformHitInfo hit;
    if (!fItem || !fItem->IsCueable() || fItem->GetDuration() == 0)
        return hit;
    hit.HitX = iX;
    hit.HitY = iY;
    hit.HitPosition = XToPosition(iX);
    const QPoint point(iX, iY);
    if (fTimelineRect.contains(point)) {
        hit.HitType = TWaveformHitType::htTimeline;
        return hit;
    }
    if (!fWaveformRect.contains(point))
        return hit;
    TUpdateObject::TReadLocker lock(*fItem);
    const TTimeValue d = fItem->GetDuration();
    const IEnvelopePtr envelope = fItem->GetVolumeEnvelope();
    const int e = envelope
                      ? EnvelopeValueToOffset(fWaveformRect, envelope->GetValueAtPosition(hit.HitPosition, d))
                      : EnvelopeValueToOffset(fWaveformRect, 0);
    const int top = fWaveformRect.top();
    const int bottom = top + fWaveformRect.height();
    const int middle = int(std::trunc(top + (bottom - top) / 2.0));
    // With the envelope hidden its points are not offered for a hit.
    const IEnvelopePtr shown = fOptions.Contains(TWaveformOption::woVolumeEnvelope) ? envelope : nullptr;
    const auto columnOf = [this](TTimeValue iTime) { return PositionToX(iTime); };
    // The first pass takes exact hits only, so a mark right under the mouse wins over a neighbour
    // that only the tolerance would reach.
    for (const int tolerance : {0, 1})
        if (HitItemMarks(*fItem, shown, fOptions.Contains(TWaveformOption::woCueData), columnOf, iX, iY,
                         {middle, e}, tolerance, hit))
            return hit;
    const int w = width();
    // An unset cue-in is 0 and can be picked up at the left edge, in columns 0 and 1, as long as
    // the view begins at the item's start.
    if (fOffset == 0 && iX <= 1 && fItem->GetCuePosition(TCuePositionType::ptCueIn) == 0) {
        hit.HitType = TWaveformHitType::htCuePosition;
        hit.CuePositionType = TCuePositionType::ptCueIn;
        hit.Offset = iX;
        return hit;
    }
    // The same at the right edge when the item's end meets it, as at zoom 1. Fade-out is tried
    // before cue-out, so with both unset the first drag sets the fade-out. Offset moves the grip
    // to the last column: with width 800, column 798 gets 1 and counts as 799.
    if (iX >= w - 2 && PositionToX(d) == w) {
        for (const TCuePositionType type : {TCuePositionType::ptFadeOut, TCuePositionType::ptCueOut})
            if (fItem->GetCuePosition(type) == 0) {
                hit.HitType = TWaveformHitType::htCuePosition;
                hit.CuePositionType = type;
                hit.Offset = w - iX - 1;
                return hit;
            }
    }
    hit.HitType = TWaveformHitType::htWaveform;
    hit.HitOffset = fOffset;
    return hit;
}

void TWaveformDisplay::mousePressEvent(QMouseEvent* iEvent) {
    if (iEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(iEvent);
        return;
    }
    const bool readOnly = fOptions.Contains(TWaveformOption::woReadOnly);
    if (readOnly && !fOptions.Contains(TWaveformOption::woMouseNavigation))
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint position = iEvent->position().toPoint();
    fHitInfo = HitTest(position.x(), position.y());
    fMouseDown = true;
    fMouseMovedWhileDown = false;
    // Focus and hit are taken over, but a read-only display begins no edit.
    if (readOnly)
        return;
    switch (fHitInfo.HitType) {
    case TWaveformHitType::htCuePosition:
        // Without live update the marker is dragged as a preview in fTempPosition, and the item
        // keeps its value until the release.
        if (!fOptions.Contains(TWaveformOption::woLiveUpdate)) {
            fTempPosition = fHitInfo.HitPosition;
            fTempPositionType = fHitInfo.CuePositionType;
            if (OnSelectCueMarker)
                OnSelectCueMarker(fHitInfo.CuePositionType);
        }
        break;
    case TWaveformHitType::htCueData:
        if (OnSelectCueDataItem)
            OnSelectCueDataItem(fHitInfo.CueDataItem);
        break;
    case TWaveformHitType::htEnvelope:
        // A press on the line puts a new point into a copy of the envelope; the item's own
        // envelope gets it at the release, and only after a movement.
        fTempEnvelope = std::dynamic_pointer_cast<IEnvelope>(fItem->GetVolumeEnvelope()->Clone());
        fTempEnvelopePoint = fTempEnvelope->AddPoint(
            XToPosition(fHitInfo.HitX),
            OffsetToEnvelopeValue(fWaveformRect, fHitInfo.HitY, fHitInfo.EnvelopeDirection), QString());
        InvalidateImage();
        break;
    case TWaveformHitType::htEnvelopePoint: {
        const IEnvelopePtr envelope = fItem->GetVolumeEnvelope();
        // The copy's point is found by its index in the original, so the envelope must not change
        // between Clone and IndexOf.
        TUpdateObject::TReadLocker lock(*envelope);
        fTempEnvelope = std::dynamic_pointer_cast<IEnvelope>(envelope->Clone());
        fOriginalTempEnvelopePoint = fHitInfo.EnvelopePoint;
        fTempEnvelopePoint = fTempEnvelope->GetItem(envelope->IndexOf(fHitInfo.EnvelopePoint));
        break;
    }
    default:
        break;
    }
}

void TWaveformDisplay::mouseMoveEvent(QMouseEvent* iEvent) {
    if (fOptions.Contains(TWaveformOption::woReadOnly))
        return;
    const QPoint position = iEvent->position().toPoint();
    const int x = position.x();
    const int y = position.y();
    const bool held = fMouseDown && (iEvent->buttons() & Qt::LeftButton);
    // The pressed spot itself is no movement, so a plain click stays a click for
    // mouseReleaseEvent.
    if (held && x == fHitInfo.HitX && y == fHitInfo.HitY)
        return;
    if (!held) {
        SetWaveformHitCursor(*this, HitTest(x, y).HitType);
        return;
    }
    fMouseMovedWhileDown = true;
    const TTimeValue d = fItem ? fItem->GetDuration() : 0;
    switch (fHitInfo.HitType) {
    case TWaveformHitType::htWaveform:
        if (fOptions.Contains(TWaveformOption::woMouseNavigation)) {
            // Keeps the grabbed time under the mouse: if it lies in column 1000 from the item's
            // start and the mouse is at 300, the offset becomes 700.
            SetOffset(ColumnOf(fHitInfo.HitPosition) + fOffset - x);
            UpdateScrollBar();
            InvalidateData();
        }
        break;
    case TWaveformHitType::htCuePosition: {
        // Dragged out of the waveform, a marker is cleared.
        const TTimeValue t =
            fWaveformRect.contains(position) ? std::clamp(XToPosition(x + fHitInfo.Offset), 0.0, d) : 0.0;
        if (fOptions.Contains(TWaveformOption::woLiveUpdate)) {
            fItem->SetCuePosition(fHitInfo.CuePositionType, t);
        } else {
            fTempPosition = t;
            fTempPositionType = fHitInfo.CuePositionType;
        }
        InvalidateData();
        break;
    }
    case TWaveformHitType::htCueData:
        // There is no preview for cue data: the entry changes with each move, even without
        // woLiveUpdate, and the release has nothing left to write.
        fHitInfo.CueDataItem->SetPosition(std::clamp(XToPosition(x + fHitInfo.Offset), 0.0, d));
        update();
        break;
    case TWaveformHitType::htEnvelope:
    case TWaveformHitType::htEnvelopePoint: {
        if (!fTempEnvelope || !fTempEnvelopePoint)
            break;
        const int column = std::clamp(x + fHitInfo.Offset, 0, std::max(0, width() - 1));
        const int top = fWaveformRect.top();
        const int last = top + fWaveformRect.height() - 1;
        int row = y;
        // Makes the highest and lowest level easy to reach. With rows 0 to 99, row 104 still
        // counts as 99, while row 105 takes the point out of the copy.
        if (row <= top && row >= top - cEnvelopeSnap)
            row = top;
        if (row >= last && row <= last + cEnvelopeSnap)
            row = last;
        if (row >= top && row <= last) {
            // A point dragged out comes back when the mouse returns, so its removal is final only
            // at the release.
            if (!fTempEnvelope->Contains(fTempEnvelopePoint))
                fTempEnvelope->Add(fTempEnvelopePoint);
            fTempEnvelopePoint->SetPosition(std::clamp(XToPosition(column), 0.0, d));
            fTempEnvelopePoint->SetValue(
                OffsetToEnvelopeValue(fWaveformRect, row, fHitInfo.EnvelopeDirection));
        } else {
            fTempEnvelope->Remove(fTempEnvelopePoint);
        }
        InvalidateImage();
        break;
    }
    default:
        break;
    }
}

void TWaveformDisplay::ClearTempEnvelope() {
    fTempEnvelope.reset();
    fTempEnvelopePoint.reset();
    fOriginalTempEnvelopePoint.reset();
}

// Ends a drag by writing its preview into the item, or treats a press without movement as a click
// that sets the playing position.
void TWaveformDisplay::mouseReleaseEvent(QMouseEvent* iEvent) {
    if (iEvent->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(iEvent);
        return;
    }
    if (fOptions.Contains(TWaveformOption::woReadOnly) || !fMouseDown)
        return;
    fMouseDown = false;
    unsetCursor();
    const int x = iEvent->position().toPoint().x();
    if (fMouseMovedWhileDown && fHitInfo.HitType == TWaveformHitType::htCuePosition) {
        // With live update the item already has the position from the last move.
        if (!fOptions.Contains(TWaveformOption::woLiveUpdate)) {
            fItem->SetCuePosition(fHitInfo.CuePositionType, fTempPosition);
            fTempPosition = -1;
            InvalidateData();
        }
        if (fOptions.Contains(TWaveformOption::woCueDataTest) && OnSetPosition)
            OnSetPosition(fItem->GetCuePosition(fHitInfo.CuePositionType));
    } else if (fHitInfo.HitType == TWaveformHitType::htEnvelopePoint && fTempEnvelope) {
        const IEnvelopePtr envelope = fItem->GetVolumeEnvelope();
        // A point missing from the copy was dragged out and is removed from the item too;
        // otherwise the original point takes over the values of its counterpart.
        if (!fTempEnvelope->Contains(fTempEnvelopePoint))
            envelope->Remove(fOriginalTempEnvelopePoint);
        else
            fOriginalTempEnvelopePoint->Assign(fTempEnvelopePoint);
        ClearTempEnvelope();
        InvalidateImage();
    } else if (fHitInfo.HitType == TWaveformHitType::htEnvelope && fTempEnvelope) {
        // A mere click on the line adds no point.
        if (fMouseMovedWhileDown && fTempEnvelope->Contains(fTempEnvelopePoint))
            fItem->GetVolumeEnvelope()->AddPoint(fTempEnvelopePoint->GetPosition(),
                                                 fTempEnvelopePoint->GetValue(), QString());
        ClearTempEnvelope();
        InvalidateImage();
    } else if (!fMouseMovedWhileDown && OnSetPosition) {
        switch (fHitInfo.HitType) {
        case TWaveformHitType::htWaveform:
        case TWaveformHitType::htTimeline:
            OnSetPosition(XToPosition(x));
            break;
        case TWaveformHitType::htCuePosition:
            // A click on a marker goes to its exact position, not to the time of the column under
            // the mouse.
            OnSetPosition(fItem->GetCuePosition(fHitInfo.CuePositionType));
            break;
        case TWaveformHitType::htCueData:
            OnSetPosition(fHitInfo.CueDataItem->GetPosition());
            break;
        default:
            break;
        }
    }
    // The press has set a preview even if no movement followed; left in place, it would still be
    // drawn.
    if (fHitInfo.HitType == TWaveformHitType::htCuePosition)
        fTempPosition = -1;
}

// Zooms around the column under the mouse. Without mouse navigation QWidget ignores the event,
// which passes it on to the parent.
void TWaveformDisplay::wheelEvent(QWheelEvent* iEvent) {
    if (!fOptions.Contains(TWaveformOption::woMouseNavigation)) {
        QWidget::wheelEvent(iEvent);
        return;
    }
    const int x = iEvent->position().toPoint().x();
    if (iEvent->angleDelta().y() > 0)
        ZoomIn(x);
    else if (iEvent->angleDelta().y() < 0)
        ZoomOut(x);
    // Accepted even at a zoom limit, so that a scrolling parent does not start to move instead.
    iEvent->accept();
}

void TWaveformDisplay::focusInEvent(QFocusEvent* iEvent) {
    QWidget::focusInEvent(iEvent);
    // The waveform is drawn differently by focus: UpdateImage passes hasFocus on, so the stored
    // image is out of date.
    InvalidateImage();
}

void TWaveformDisplay::focusOutEvent(QFocusEvent* iEvent) {
    QWidget::focusOutEvent(iEvent);
    InvalidateImage();
}

void TWaveformDisplay::dragEnterEvent(QDragEnterEvent* iEvent) {
    // source is null for a drag from another application; the cast then gives null too, and the
    // drag is refused.
    auto* source = dynamic_cast<ICueMarkerDragSource*>(iEvent->source());
    TCuePositionType type = TCuePositionType::ptCueIn;
    if (!fItem || !source || !source->GetSelectedPositionType(type)) {
        iEvent->ignore();
        return;
    }
    // The type is stored here once; dragMoveEvent changes only the position, and dropEvent uses
    // this type.
    fTempPositionType = type;
    fTempPosition = XToPosition(iEvent->position().toPoint().x());
    iEvent->acceptProposedAction();
    InvalidateImage();
}

void TWaveformDisplay::dragMoveEvent(QDragMoveEvent* iEvent) {
    if (!fItem)
        return;
    fTempPosition = XToPosition(iEvent->position().toPoint().x());
    iEvent->acceptProposedAction();
    InvalidateImage();
}

void TWaveformDisplay::dragLeaveEvent(QDragLeaveEvent*) {
    fLastDragPosition = fTempPosition;
    // A position of -1 ends the preview when the drag leaves without a drop.
    fTempPosition = -1;
    InvalidateImage();
}

void TWaveformDisplay::dropEvent(QDropEvent* iEvent) {
    if (!fItem)
        return;
    // Qt ends a drop without a leave, so the position under the mouse is the one to take.
    fLastDragPosition = XToPosition(iEvent->position().toPoint().x());
    // The preview ends before the item gets the position, so the next redraw shows the marker from
    // the item alone.
    fTempPosition = -1;
    fItem->SetCuePosition(fTempPositionType, fLastDragPosition);
    if (fOptions.Contains(TWaveformOption::woCueDataTest) && OnSetPosition)
        OnSetPosition(fLastDragPosition);
    iEvent->acceptProposedAction();
    InvalidateData();
}
