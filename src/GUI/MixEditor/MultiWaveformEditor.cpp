/*
 * Shows the items of a playlist as rows of waveforms on one shared time axis and turns mouse
 * actions into changes of mix points, cue markers and volume envelopes. SetPlaylist builds the
 * rows, CalculateOffsets chains them in time, UpdateLayout gives them their rectangles, and
 * paintEvent refills on demand whatever peak data or images were marked invalid. A press stores
 * its hit, HandleMove previews the drag mostly in temporary values of the row, and HandleRelease
 * writes these to the item and reports the operation. Horizontal geometry rests on fResolution, in
 * pixels per second, and fOffset, the pixels hidden left of the view. Whoever changes either must
 * invalidate the row data, as peaks are fetched per pixel column.
 */
#include "GUI/MixEditor/MultiWaveformEditor.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/DrawingTools.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/Waveform/CueMarkerDragSource.h"
#include "GUI/Waveform/ItemPeakAnalyzer.h"
#include "GUI/Waveform/WaveformDrawing.h"
#include "GUI/Waveform/WaveformHitTest.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Model/Playlist.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTime>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cTimerMs = 50;
// How far beyond the top or bottom row of its lane an envelope point still snaps to it.
constexpr int cEnvelopeSnap = 5;
// Zooming in stops before the time line would be this wide in pixels.
constexpr double cMaxTimelineWidth = 2147483646.0;
// The shortest start-next that a mix point may take: 0 would mean "not set".
constexpr TTimeValue cMinMixPoint = 0.001;
// The ramp overlay's envelope points, replaced whenever the overlay is laid again.
const QString cRampIn = QStringLiteral("#ramp_in#");
const QString cRampFade = QStringLiteral("#ramp_fade#");
const QString cRampFull = QStringLiteral("#ramp_full#");

// Where playback hands over to the next item, from the item's positions with those being
// dragged in place of the stored ones.
TTimeValue PlaybackEnd(const TCuePositions& iPositions, TTimeValue iDuration) {
    // A position of 0 counts as not set. With a duration of 200, Cue Out 190, Fade Out 185 and
    // Start Next 180 the result is 180; without Start Next it is 185, and without Fade Out too it
    // is 190.
    const TTimeValue cueIn = CuePosition(iPositions, TCuePositionType::ptCueIn);
    const TTimeValue startNext = CuePosition(iPositions, TCuePositionType::ptStartNext);
    const TTimeValue fadeOut = CuePosition(iPositions, TCuePositionType::ptFadeOut);
    const TTimeValue cueOut = CuePosition(iPositions, TCuePositionType::ptCueOut);
    TTimeValue end = iDuration;
    // A Cue Out that lies before Cue In or not before the file's end is ignored, and the duration
    // stays the limit.
    if (cueOut > 0 && cueOut >= cueIn && cueOut < iDuration)
        end = cueOut;
    // Start Next wins over Fade Out even when Fade Out is earlier, but can't reach past the end
    // found so far: Start Next 195 with Cue Out 190 gives 190.
    if (startNext > 0 && startNext >= cueIn)
        return std::min(end, startNext);
    if (fadeOut > 0 && fadeOut >= cueIn && fadeOut <= end)
        end = fadeOut;
    return end;
}

QString CaptionOf(TCuePositionType iType) {
    return Translate(TEnum<TCuePositionType>::ToCaption(iType));
}

} // namespace

// The order matters: the skin is loaded and the scroll bars exist before the first UpdateLayout,
// which measures the title font and the bars' size hints, and fTotalWidth has its value before
// anything is sized by it.
TMultiWaveformEditor::TMultiWaveformEditor(QWidget* iParent, IInstanceDataPtr iInstance)
    : QWidget(iParent), fInstance(std::move(iInstance)),
      fMessageQueue(std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TMultiWaveformEditor"))),
      fOptions({TWaveformOption::woCurrentPositionLine, TWaveformOption::woCueData,
                TWaveformOption::woCueDataLabel, TWaveformOption::woCueDataPosition,
                TWaveformOption::woFadeEnvelope, TWaveformOption::woVolumeEnvelope,
                TWaveformOption::woTimeline, TWaveformOption::woTitles, TWaveformOption::woScrollbar}) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Without tracking, moves would arrive only while a button is held, and HandleMove could not
    // change the cursor over a marker beforehand.
    setMouseTracking(true);
    // Qt no longer erases the background before paintEvent, so the painting there must fill the
    // areas itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fSkin.LoadSkin(*fInstance->GetConfig(), QStringLiteral("skin"), QString(), {QStringLiteral("Waveform")});
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { ProcessMessage(iMessage); });

    fHScrollBar = new QScrollBar(Qt::Horizontal, this);
    fVScrollBar = new QScrollBar(Qt::Vertical, this);
    connect(fHScrollBar, &QScrollBar::valueChanged, this, [this](int iValue) { ScrollHorizontally(iValue); });
    connect(fVScrollBar, &QScrollBar::valueChanged, this, [this](int iValue) { ScrollVertically(iValue); });

    fPopupMenu = new QMenu(this);
    for (int ramp = 1; ramp <= 3; ++ramp) {
        // The three ramp types are taken as adjacent values of the enumeration: ramp 2 becomes
        // ptRamp1 + 1. ApplyRampOverlay subtracts ptRamp1 again to find the menu action.
        const int tag = int(TCuePositionType::ptRamp1) + ramp - 1;
        QAction* action = fPopupMenu->addAction(Translate(QStringLiteral("Ramp %1 overlay").arg(ramp)));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { ApplyRampOverlay(tag); });
        fMIRampOverlay.at(std::size_t(ramp - 1)) = action;
    }
    fPopupMenu->addSeparator();
    fMIEffects = fPopupMenu->addMenu(Translate("Effects"));
    fEffectClasses = fInstance->GetFactory().GetClasses<IBassFileDSPPlugin>();
    // The menu hands back an index into fEffectClasses, so that list must keep its order for as
    // long as the menu lives.
    BuildFactoryClassMenu(*fMIEffects, fEffectClasses,
                          [this](int iIndex) { ReportingErrors([&] { ApplyEffect(iIndex); }); });

    // At least one pixel, because this width becomes fLastWidth, by which resizeEvent divides.
    fTotalWidth = std::max(1, width() - fVScrollBar->sizeHint().width());
    fResolution = fTotalWidth;
    fLastWidth = fTotalWidth;

    // Polls the playback position and repaints only when its line reaches another pixel column. At
    // 10 pixels per second a tick of 50 ms moves it by half a pixel, so about every second tick
    // repaints.
    connect(&fPositionTimer, &QTimer::timeout, this, [this] {
        if (!OnGetPosition)
            return;
        const int x = TimeToX(GetCurrentPosition());
        if (x == fLastPaintPositionX)
            return;
        // The position line is part of the cached images, so these are redrawn; the peak data
        // stays valid.
        InvalidateAllImages();
        fLastPaintPositionX = x;
        update();
    });
    // A repaint is enough to turn the busy indicator, as paintEvent takes its angle from the
    // clock.
    connect(&fBusyTimer, &QTimer::timeout, this, [this] { update(); });
    fPositionTimer.start(cTimerMs);
    UpdateLayout();
    UpdateScrollBars();
}

// The selection is cleared directly and not through SetItemIndex, which would call OnChange during
// destruction.
TMultiWaveformEditor::~TMultiWaveformEditor() {
    fPositionTimer.stop();
    fBusyTimer.stop();
    if (fPlaylist)
        fMessageQueue->EndObserve(fPlaylist);
    fItemIndex = -1;
    FreeRows();
}

// ---- placement ----------------------------------------------------------------------------

int TMultiWaveformEditor::TimeToX(TTimeValue iTime) const {
    // Truncation goes towards zero. With 10 pixels per second and an offset of 50, 12.3 s lands on
    // column 73; 4.95 s gives -0.5 and so still column 0.
    return int(std::trunc(double(fResolution * iTime - fOffset)));
}

TTimeValue TMultiWaveformEditor::XToTime(int iX) const {
    // The inverse of TimeToX: column 73 at offset 50 and 10 pixels per second is 12.3 s again. It
    // divides by fResolution, which must therefore never become 0.
    return double((iX + fOffset) / fResolution);
}

TTimeValue TMultiWaveformEditor::FirstCueIn() const {
    // Time 0 of the view is the start of the first item's file, while the position callbacks count
    // from that item's Cue In. This value converts between the two.
    return fInfo.empty() ? 0 : fInfo.front()->Item->GetCuePosition(TCuePositionType::ptCueIn);
}

TTimeValue TMultiWaveformEditor::GetCurrentPosition() const {
    // A negative time stands for "no position"; UpdateItemImage passes it on as -1 without
    // shifting it into item time.
    if (!OnGetPosition)
        return -1;
    // With a first Cue In of 2 s, a reported position of 10 s is drawn at 12 s. DoSetPosition
    // subtracts the same 2 s on the way back.
    return OnGetPosition() + FirstCueIn();
}

void TMultiWaveformEditor::DoSetPosition(TTimeValue iTime) {
    if (OnSetPosition)
        OnSetPosition(iTime - FirstCueIn());
}

void TMultiWaveformEditor::DoAfterOperation(const QString& iDescription, int iReloadItem) {
    // The second argument is the row whose audio was replaced, as ApplyEffect passes it, or -1
    // when only positions or envelopes changed.
    if (OnAfterOperation)
        OnAfterOperation(iDescription, iReloadItem);
}

double TMultiWaveformEditor::FittingResolution() const {
    // 800 pixels for 400 s give 2 pixels per second. Without any duration the full width stands
    // for one second, which avoids a division by zero.
    return fTotalDuration > 0 ? fTotalWidth / fTotalDuration : double(fTotalWidth);
}

void TMultiWaveformEditor::FreeRows() {
    // Each analyzer is taken out of observation before its row, which holds it, is destroyed.
    for (const auto& info : fInfo)
        if (info->PeakAnalyzer)
            fMessageQueue->EndObserve(info->PeakAnalyzer);
    fInfo.clear();
    // With no rows left nothing is incomplete, so this stops the busy timer.
    UpdateBusyTimer();
}

void TMultiWaveformEditor::SetPlaylist(const IPlaylistPtr& iPlaylist) {
    // Setting the same playlist again changes nothing, so rows are not rebuilt that way.
    if (iPlaylist == fPlaylist)
        return;
    if (fPlaylist)
        fMessageQueue->EndObserve(fPlaylist);
    // The selection goes while the old rows still exist, because SetItemIndex marks the row it
    // leaves for redrawing.
    SetItemIndex(-1);
    FreeRows();
    fPlaylist = iPlaylist;
    QString error;
    if (fPlaylist) {
        fMessageQueue->BeginObserve(fPlaylist);
        TUpdateObject::TReadLocker lock(*fPlaylist);
        for (int i = 0; i < fPlaylist->GetCount(); ++i) {
            const IPlaylistItemPtr item = fPlaylist->GetItem(i);
            // One item that can't be cued empties the whole view instead of leaving a gap in the
            // chain. The exception waits until the end of the method, so that layout, scroll bars
            // and flags already fit the empty view when it is thrown.
            if (!item->IsCueable()) {
                error = Translate("Cannot handle item %1").arg(item->GetTitle());
                FreeRows();
                break;
            }
            auto info = std::make_unique<TWaveformInfo>();
            info->Item = item;
            fInfo.push_back(std::move(info));
        }
    }
    // The offsets come first, since FittingResolution needs the total duration they yield, and
    // UpdateLayout needs the row count set in fVResolution.
    CalculateOffsets();
    fResolution = FittingResolution();
    fOffset = 0;
    fVResolution = std::max(1, GetRowCount());
    fVOffset = 0;
    UpdateLayout();
    UpdateScrollBars();
    fTimelineImageValid = false;
    fTitleImageValid = false;
    update();
    if (!error.isEmpty())
        throw EMessage(error);
}

// Places each row so that its Cue In falls on the playback end of the row before. If the first
// item has Start Next 180, its end is 180; a second item with Cue In 5 then gets offset 175, and
// with a duration of 100 and no other marker it ends at 275.
void TMultiWaveformEditor::CalculateOffsets() {
    TTimeValue end = 0;
    for (std::size_t i = 0; i < fInfo.size(); ++i) {
        TWaveformInfo& info = *fInfo[i];
        const IPlaylistItemPtr& item = info.Item;
        TCuePositions positions{};
        for (int k = 0; k < cCuePositionTypeCount; ++k)
            positions.at(std::size_t(k)) = item->GetCuePosition(TCuePositionType(k));
        // The stored Cue In places the row: a Cue In being dragged moves its marker, not its row.
        const TTimeValue offset = i == 0 ? 0 : end - CuePosition(positions, TCuePositionType::ptCueIn);
        // Only rows that really moved lose their peak data, which keeps a drag from refetching the
        // rows above the changed one.
        if (offset != info.PlaybackOffset) {
            info.PlaybackOffset = offset;
            info.DataValid = false;
            fTitleImageValid = false;
            update();
        }
        // A temporary position of 0 also counts and acts as a removed marker; -1 means that
        // nothing is being dragged. The rows below thus follow the drag before anything is stored.
        if (info.TempPosition >= 0)
            CuePosition(positions, info.TempPositionType) = info.TempPosition;
        end = info.PlaybackOffset + PlaybackEnd(positions, item->GetDuration());
    }
    // The axis runs to the end of the last item's file, even if its playback ends earlier.
    fTotalDuration = fInfo.empty() ? 0 : fInfo.back()->PlaybackOffset + fInfo.back()->Item->GetDuration();
    fTimelineImageValid = false;
}

// ---- layout and drawing -----------------------------------------------------------------

void TMultiWaveformEditor::UpdateLayout() {
    // Size hints are used because the bars get their geometry only further down.
    const int barWidth = fVScrollBar->sizeHint().width();
    const int barHeight = fHScrollBar->sizeHint().height();
    const int h = height() - barHeight;
    // The time line image gets its height from the skin, and what it takes is then missing for the
    // rows.
    fTimelineImage.SetSize(fTotalWidth, 0);
    fTimelineImage.AdjustHeight(fSkin);
    const int timelineHeight = fTimelineImage.Image().height();
    fTimelineRect = QRect(0, h - timelineHeight, fTotalWidth, timelineHeight);
    fHScrollBar->setGeometry(0, h, fTotalWidth, barHeight);
    fVScrollBar->setGeometry(fTotalWidth, 0, barWidth, h);

    int rows = h - timelineHeight - 1;
    const QFont titleFont = FontOfSettings(fSkin.GetFont(TWaveformFont::wfTitle));
    const int titleHeight = QFontMetrics(titleFont).boundingRect(QStringLiteral("0")).height() + 4;
    if (fTitleImage.width() != fTotalWidth || fTitleImage.height() != titleHeight)
        fTitleImage = QImage(fTotalWidth, titleHeight, QImage::Format_RGB32);
    rows -= titleHeight + 1;
    fTitleRect = QRect(0, 0, fTotalWidth, titleHeight);
    fTimelineImageValid = false;
    fTitleImageValid = false;
    if (fInfo.empty())
        return;

    const int count = GetRowCount();
    const int each = std::max(0, rows) / std::max(1, fVResolution);
    for (const auto& info : fInfo) {
        // Rows outside the vertical range keep this value, which HitTest relies on to pass them
        // over.
        info->DrawRect = TWaveformInfo::NotShown();
        info->ImageValid = false;
    }
    int y = titleHeight + 1;
    for (int k = 0; k < fVResolution && fVOffset + k < count; ++k) {
        TWaveformInfo& info = *fInfo[std::size_t(fVOffset) + std::size_t(k)];
        // The last row of the playlist takes the remainder of the division. With a title height of
        // 16 and 352 pixels for three rows, each is 117: the first two get 116 plus a separating
        // line, and the last starts at 251 and gets 16 + 352 - 251 = 117.
        const int imageHeight = std::max(0, k + 1 == count ? titleHeight + rows - y : each - 1);
        // An image of the right size is reused. A height of 0 gives a null image, which the
        // drawing code skips.
        if (info.Image.width() != fTotalWidth || info.Image.height() != imageHeight)
            info.Image = imageHeight > 0 ? QImage(fTotalWidth, imageHeight, QImage::Format_RGB32) : QImage();
        info.DrawRect = QRect(0, y, fTotalWidth, imageHeight);
        y += imageHeight + 1;
    }
}

void TMultiWaveformEditor::UpdateItemData(TWaveformInfo& ioInfo) {
    // One peak value per pixel column; UpdateItemImage draws only if this count matches the image
    // width.
    ioInfo.PeakData.assign(std::size_t(fTotalWidth), 0.0f);
    if (ioInfo.Item && fTotalWidth > 0) {
        // The analyzer is created when the row is first painted, and observed because its
        // DATA_READY message is what later makes the row fetch again.
        if (!ioInfo.PeakAnalyzer) {
            ioInfo.PeakAnalyzer = CreateItemPeakAnalyzer(fInstance, ioInfo.Item);
            fMessageQueue->BeginObserve(ioInfo.PeakAnalyzer);
        }
        // The item's own time at the left edge of the view. At 10 pixels per second, offset 1800
        // and a row starting at 175 s this is 180 - 175 = 5 s; it is negative while the row starts
        // right of the edge.
        ioInfo.DrawOffset = double(fOffset / fResolution) - ioInfo.PlaybackOffset;
        ioInfo.IncompleteData =
            !ioInfo.PeakAnalyzer->GetData(ioInfo.DrawOffset, double(fResolution), ioInfo.PeakData);
    } else {
        ioInfo.IncompleteData = false;
    }
    // New data makes the image stale. paintEvent checks the data before the image, so both are
    // renewed in the same pass.
    ioInfo.ImageValid = false;
    ioInfo.DataValid = true;
    UpdateBusyTimer();
}

void TMultiWaveformEditor::UpdateBusyTimer() {
    // One timer serves all rows and runs while at least one is incomplete. It is not started again
    // while active, since that would restart its interval and put off the next tick.
    const bool incomplete =
        std::any_of(fInfo.begin(), fInfo.end(), [](const auto& iInfo) { return iInfo->IncompleteData; });
    if (!incomplete)
        fBusyTimer.stop();
    else if (!fBusyTimer.isActive())
        fBusyTimer.start(cTimerMs);
}

void TMultiWaveformEditor::UpdateItemImage(TWaveformInfo& ioInfo, int iIndex) {
    const TTimeValue duration = ioInfo.Item->GetDuration();
    // After a change of width the peaks may still belong to the old one; then only the rectangle
    // below is updated.
    if (!ioInfo.Image.isNull() && int(ioInfo.PeakData.size()) == ioInfo.Image.width()) {
        QPainter painter(&ioInfo.Image);
        const TTimeValue current = GetCurrentPosition();
        DrawWaveform(fInstance, painter, QRect(0, 0, ioInfo.Image.width(), ioInfo.Image.height()),
                     ioInfo.PeakData, ioInfo.TempEnvelope, ioInfo.TempPositionType, ioInfo.TempPosition,
                     hasFocus() && iIndex == fItemIndex, current < 0 ? -1 : current - ioInfo.PlaybackOffset,
                     double(fResolution), ioInfo.DrawOffset, ioInfo.Item, fSkin, fOptions);
    }
    // Covers the item's whole file in widget coordinates and may reach far beyond the view on both
    // sides. The 1 added includes the column on which the file ends.
    const int left = TimeToX(ioInfo.PlaybackOffset);
    const int right = TimeToX(ioInfo.PlaybackOffset + duration) + 1;
    ioInfo.WaveformRect = QRect(left, ioInfo.DrawRect.top(), right - left, ioInfo.DrawRect.height());
    ioInfo.ImageValid = true;
}

void TMultiWaveformEditor::UpdateTitleImage() {
    fTitleImageValid = true;
    if (fTitleImage.isNull())
        return;
    fTitleImage.fill(ColorOfTColor(fSkin.GetColor(TWaveformColor::wcTitleBackground)));
    QPainter painter(&fTitleImage);
    const TFontSettings& font = fSkin.GetFont(TWaveformFont::wfTitle);
    painter.setFont(FontOfSettings(font));
    painter.setPen(ColorOfTColor(font.Color));
    const int width = fTitleImage.width();
    const QFontMetrics metrics(painter.font());
    for (std::size_t i = 0; i < fInfo.size(); ++i) {
        const TWaveformInfo& info = *fInfo[i];
        const int start = TimeToX(info.PlaybackOffset);
        const int end = TimeToX(info.PlaybackOffset + info.Item->GetDuration());
        if (start >= width || end <= 0)
            continue;
        // A title whose row starts left of the view stays at the left edge, so it remains readable
        // while scrolling.
        const int left = std::max(start, 0);
        // A title ends 4 pixels before the next row starts, the last one at the edge of the image.
        // With starts at 100 and 300 the first title gets columns 100 to 295.
        const int right =
            i + 1 == fInfo.size() ? width : std::min(width, TimeToX(fInfo[i + 1]->PlaybackOffset) - 4);
        // If the next row starts too close, the title is left out.
        if (right <= left)
            continue;
        const QRect box(left, 0, right - left, fTitleImage.height());
        painter.setClipRect(box);
        painter.drawText(left + 2, 1 + metrics.ascent(), info.Item->GetTitle());
    }
}

// Rebuilds only what is marked invalid. The running y repeats the steps of UpdateLayout, so a
// change of row heights or separating lines must be made in both places, or mouse hits no longer
// match the picture.
void TMultiWaveformEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!fTitleImageValid)
        UpdateTitleImage();
    painter.drawImage(0, 0, fTitleImage);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(0, fTitleRect.height(), fTotalWidth - 1, fTitleRect.height());
    int y = fTitleRect.height() + 1;
    if (fInfo.empty()) {
        painter.fillRect(QRect(0, y, fTotalWidth, height() - y),
                         ColorOfTColor(fSkin.GetColor(TWaveformColor::wcInactive)));
    } else {
        const int count = GetRowCount();
        for (int k = 0; k < fVResolution && fVOffset + k < count; ++k) {
            const int index = fVOffset + k;
            TWaveformInfo& info = *fInfo[std::size_t(index)];
            if (!info.DataValid)
                UpdateItemData(info);
            if (!info.ImageValid)
                UpdateItemImage(info, index);
            if (info.IncompleteData && !info.Image.isNull()) {
                // The indicator goes onto a copy: drawn into the cached image, its successive
                // steps would pile up there.
                fDoubleBuffer = info.Image.copy();
                QPainter buffer(&fDoubleBuffer);
                const double seconds = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
                const double turns = seconds * 1.5;
                // 1.5 turns per second in 12 steps make 18 steps per second. At 10.5 s there are
                // 15.75 turns, and the fraction 0.75 gives step 9.
                const int step = int(std::trunc((turns - std::floor(turns)) * 12)) % 12;
                DrawBusyIndicator(buffer, fDoubleBuffer.rect().center(), fDoubleBuffer.height() / 8, step);
                buffer.end();
                painter.drawImage(0, y, fDoubleBuffer);
            } else if (!info.Image.isNull()) {
                painter.drawImage(0, y, info.Image);
            }
            const int imageHeight = info.DrawRect.height();
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            painter.drawLine(0, y + imageHeight, width() - 1, y + imageHeight);
            y += imageHeight + 1;
        }
    }
    if (!fTimelineImageValid) {
        fTimelineImage.DrawTimeline(fSkin, fOffset, FirstCueIn(), GetCurrentPosition(), double(fResolution));
        fTimelineImageValid = true;
    }
    if (!fTimelineImage.Image().isNull())
        painter.drawImage(fTimelineRect.topLeft(), fTimelineImage.Image());
    // The corner between the two scroll bars.
    const QRect corner(fTotalWidth, fVScrollBar->geometry().bottom() + 1, width() - fTotalWidth,
                       height() - fVScrollBar->geometry().bottom() - 1);
    painter.fillRect(corner, palette().window());
}

// For changes of offset, resolution or width. The analyzers stay; they are just asked again for
// other columns.
void TMultiWaveformEditor::InvalidateAllData() {
    for (const auto& info : fInfo)
        info->DataValid = false;
    update();
}

// For changes that leave the peaks alone, such as the playback position or the focus.
void TMultiWaveformEditor::InvalidateAllImages() {
    for (const auto& info : fInfo)
        info->ImageValid = false;
    fTimelineImageValid = false;
    fTitleImageValid = false;
    update();
}

// Drops the analyzer as well, so that the next paint creates one for the item's present audio.
// ApplyEffect needs this after replacing the audio data.
void TMultiWaveformEditor::InvalidateItemData(int iIndex) {
    if (iIndex < 0 || iIndex >= GetRowCount())
        return;
    TWaveformInfo& info = *fInfo[std::size_t(iIndex)];
    if (info.PeakAnalyzer)
        fMessageQueue->EndObserve(info.PeakAnalyzer);
    info.PeakAnalyzer.reset();
    info.DataValid = false;
    info.ImageValid = false;
    update();
}

// ---- zoom and scrolling -----------------------------------------------------------------

void TMultiWaveformEditor::SetOffset(int iOffset) {
    // If everything fits, the view starts at 0. Otherwise the last pixel column of the axis stays
    // in view at least: 275 s at 10 pixels per second allow offsets up to 2749.
    if (fTotalWidth / fResolution >= fTotalDuration)
        fOffset = 0;
    else
        fOffset = std::clamp(iOffset, 0, int(std::llround(double(fResolution * fTotalDuration))) - 1);
}

void TMultiWaveformEditor::ViewMoved() {
    fTimelineImageValid = false;
    fTitleImageValid = false;
    InvalidateAllData();
    UpdateScrollBars();
}

// Keeps the time under the reference column in place; a negative reference means the middle of the
// view. With 10 pixels per second, offset 500 and column 100 that time is 60 s. After doubling,
// the offset becomes 1200 - 100 = 1100, and column 100 shows (100 + 1100) / 20 = 60 s again.
void TMultiWaveformEditor::Zoom(int iRefPoint, double iFactor) {
    const int reference = iRefPoint < 0 ? fTotalWidth / 2 : std::clamp(iRefPoint, 0, fTotalWidth - 1);
    const TTimeValue t = XToTime(reference);
    fResolution *= iFactor;
    // TimeToX subtracts the old offset, so it is added back before the new one is formed.
    SetOffset(TimeToX(t) + fOffset - reference);
    ViewMoved();
}

void TMultiWaveformEditor::ZoomIn(int iRefPoint) {
    // Offsets are kept as int, so the axis must still fit one after doubling.
    if (double(fResolution * fTotalDuration) * 2 < cMaxTimelineWidth)
        Zoom(iRefPoint, 2);
}

void TMultiWaveformEditor::ZoomOut(int iRefPoint) {
    // Halving may go below the fitting resolution: 3 with a fit of 2 becomes 1.5. SetOffset then
    // finds that everything fits and returns to 0.
    if (fTotalDuration != 0 && fResolution > fTotalWidth / fTotalDuration)
        Zoom(iRefPoint, 0.5);
}

void TMultiWaveformEditor::ZoomOutFull() {
    fResolution = FittingResolution();
    fOffset = 0;
    ViewMoved();
}

void TMultiWaveformEditor::ZoomTo(TTimeValue iLeft, TTimeValue iRange) {
    // A range of nothing has no resolution.
    if (iRange <= 0)
        return;
    // 20 s on 800 pixels give 40 pixels per second; a left edge at 30 s then means offset 1200.
    fResolution = fTotalWidth / iRange;
    SetOffset(int(std::trunc(double(fResolution * iLeft))));
    ViewMoved();
}

void TMultiWaveformEditor::UpdateScrollBars() {
    // Setting range and value would otherwise fire valueChanged and run the scroll methods, which
    // could write a value capped by the bar back into fOffset.
    const QSignalBlocker hBlocker(fHScrollBar);
    const QSignalBlocker vBlocker(fVScrollBar);
    // The bar takes an int, so a wider axis is cut off at its largest value.
    const int range =
        int(std::min<long double>(std::llround(double(fResolution * fTotalDuration)), 2147483647.0L));
    if (range > fTotalWidth) {
        fHScrollBar->setRange(0, range - fTotalWidth);
        fHScrollBar->setPageStep(fTotalWidth);
        fHScrollBar->setValue(fOffset);
        fHScrollBar->setEnabled(true);
    } else {
        fHScrollBar->setRange(0, 0);
        fHScrollBar->setValue(0);
        fHScrollBar->setEnabled(false);
    }
    const int count = GetRowCount();
    // Counts in rows, not pixels: six rows with four shown allow 0 to 2.
    fVScrollBar->setRange(0, std::max(0, count - fVResolution));
    fVScrollBar->setPageStep(std::max(1, fVResolution));
    fVScrollBar->setValue(fVOffset);
    fVScrollBar->setEnabled(count > fVResolution);
}

void TMultiWaveformEditor::ScrollHorizontally(int iValue) {
    if (iValue == fOffset)
        return;
    // The bar already shows this value, so unlike in ViewMoved it is not updated again.
    fOffset = iValue;
    fTimelineImageValid = false;
    fTitleImageValid = false;
    InvalidateAllData();
}

void TMultiWaveformEditor::ScrollVertically(int iValue) {
    const int value = std::clamp(iValue, 0, std::max(0, GetRowCount() - fVResolution));
    if (value == fVOffset)
        return;
    fVOffset = value;
    // The rows' rectangles depend on the first visible row. The peak data does not and is kept.
    UpdateLayout();
    update();
}

void TMultiWaveformEditor::SetVerticalRange(int iRows, int iFirst) {
    const int count = GetRowCount();
    // The row count is limited first because the first row's limit depends on it: of six rows,
    // four starting at row 3 become four starting at row 2.
    const int rows = std::clamp(iRows, 1, std::max(1, count));
    const int first = std::clamp(iFirst, 0, std::max(0, count - rows));
    if (rows == fVResolution && first == fVOffset)
        return;
    fVResolution = rows;
    fVOffset = first;
    UpdateScrollBars();
    UpdateLayout();
    update();
}

void TMultiWaveformEditor::resizeEvent(QResizeEvent* iEvent) {
    QWidget::resizeEvent(iEvent);
    fTotalWidth = std::max(1, width() - fVScrollBar->sizeHint().width());
    // Scales resolution and offset alike, so the same stretch of time stays visible. From 800 to
    // 400 pixels, 10 pixels per second become 5 and offset 500 becomes 250: the left edge is 50 s
    // both times.
    if (fLastWidth != 0) {
        const double factor = double(fTotalWidth) / fLastWidth;
        fResolution *= factor;
        fOffset = int(std::trunc(fOffset * factor));
    } else {
        fResolution = FittingResolution();
    }
    fLastWidth = fTotalWidth;
    UpdateLayout();
    // The images now have the new width, and without peaks fetched for it UpdateItemImage would
    // leave them undrawn.
    InvalidateAllData();
    UpdateScrollBars();
}

void TMultiWaveformEditor::wheelEvent(QWheelEvent* iEvent) {
    const int x = iEvent->position().toPoint().x();
    const int y = iEvent->position().toPoint().y();
    const Qt::KeyboardModifiers modifiers = iEvent->modifiers();
    const int delta = iEvent->angleDelta().y();
    // Shift is tested before Ctrl and wins if both are held. The steps may go out of range here
    // because SetVerticalRange limits them.
    if (delta < 0) {
        if (modifiers & Qt::ShiftModifier)
            SetVerticalRange(fVResolution, fVOffset - 1);
        else if (modifiers & Qt::ControlModifier)
            SetVerticalRange(fVResolution + 1, fVOffset);
        else
            ZoomOut(x);
    } else if (delta > 0) {
        // With Ctrl one row fewer is shown, and the pointer decides which one goes. From rows 0 to
        // 3, a pointer in the lower half leaves 1 to 3, in the upper half 0 to 2.
        if (modifiers & Qt::ShiftModifier)
            SetVerticalRange(fVResolution, fVOffset + 1);
        else if (modifiers & Qt::ControlModifier)
            SetVerticalRange(fVResolution - 1, y > height() / 2 ? fVOffset + 1 : fVOffset);
        else
            ZoomIn(x);
    }
    iEvent->accept();
}

// ---- messages, selection, focus ---------------------------------------------------------

void TMultiWaveformEditor::ProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString type = iMessage->GetMessageType();
    if (fPlaylist && iMessage->GetSender() == fPlaylist->GetObjectID() &&
        type == QLatin1String("PLAYLIST_ITEMCHANGE")) {
        // The first data field names the changed item. Without it the id is 0.
        const TObjectID id = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toLongLong() : 0;
        for (const auto& info : fInfo)
            if (info->Item->GetObjectID() == id)
                info->ImageValid = false;
        fTitleImageValid = false;
        update();
        // Changed cue positions of one item shift the rows after it and may change the total
        // length, on which the scroll bars depend.
        CalculateOffsets();
        UpdateScrollBars();
        return;
    }
    for (const auto& info : fInfo) {
        if (info->Item->GetObjectID() == iMessage->GetSender()) {
            info->ImageValid = false;
            update();
        }
        // The analyzer has new peaks: marking the data invalid makes the next paint fetch them,
        // and UpdateItemData then decides whether the row is still incomplete.
        if (type == QLatin1String("DATA_READY") && info->PeakAnalyzer &&
            info->PeakAnalyzer->GetObjectID() == iMessage->GetSender()) {
            info->DataValid = false;
            update();
        }
    }
}

void TMultiWaveformEditor::SetItemIndex(int iIndex) {
    if (iIndex == fItemIndex)
        return;
    // The selection mark is drawn into the row images, so the row that loses it and the one that
    // gains it are both redrawn. The range check passes over -1.
    for (const int index : {fItemIndex, iIndex})
        if (index >= 0 && index < GetRowCount())
            fInfo[std::size_t(index)]->ImageValid = false;
    fItemIndex = iIndex;
    update();
    if (OnChange)
        OnChange();
}

void TMultiWaveformEditor::focusInEvent(QFocusEvent* iEvent) {
    QWidget::focusInEvent(iEvent);
    // The selected row is drawn differently with and without focus.
    InvalidateAllImages();
}

void TMultiWaveformEditor::focusOutEvent(QFocusEvent* iEvent) {
    QWidget::focusOutEvent(iEvent);
    InvalidateAllImages();
}

// ---- hit test and mouse editing ---------------------------------------------------------

TWaveformHitInfo TMultiWaveformEditor::HitTest(int iX, int iY) {
    // Tests from the specific to the general: time line, row, the marks of the item, and at last
    // the plain waveform. The result also keeps the offset at this moment, from which panning is
    // computed.
    TWaveformHitInfo hit;
    hit.ItemIndex = -1;
    hit.HitX = iX;
    hit.HitY = iY;
    hit.HitAbsolutePosition = XToTime(iX);
    hit.HitOffset = fOffset;
    const QPoint point(iX, iY);
    if (fTimelineRect.contains(point)) {
        hit.HitType = TWaveformHitType::htTimeline;
        return hit;
    }
    // Both rectangles are needed. WaveformRect is renewed only when the row's image is, so a row
    // scrolled out of view may hold an old one; its DrawRect was reset by UpdateLayout.
    for (std::size_t i = 0; i < fInfo.size() && hit.ItemIndex < 0; ++i)
        if (fInfo[i]->WaveformRect.contains(point) && fInfo[i]->DrawRect.contains(point))
            hit.ItemIndex = int(i);
    if (hit.ItemIndex < 0) {
        hit.HitType = TWaveformHitType::htNone;
        return hit;
    }
    const TWaveformInfo& info = *fInfo[std::size_t(hit.ItemIndex)];
    const IPlaylistItemPtr& item = info.Item;
    // From here on in the item's own time: 180 s on the axis in a row that starts at 175 s is
    // position 5.
    hit.HitPosition = hit.HitAbsolutePosition - info.PlaybackOffset;
    TUpdateObject::TReadLocker lock(*item);
    const TTimeValue duration = item->GetDuration();
    const IEnvelopePtr envelope = item->GetVolumeEnvelope();
    const QRect& rect = info.DrawRect;
    const int off =
        EnvelopeValueToOffset(rect, envelope ? envelope->GetValueAtPosition(hit.HitPosition, duration) : 0);
    const int centre = int(std::trunc(rect.top() + rect.height() / 2.0));
    const auto columnOf = [&](TTimeValue iPosition) { return TimeToX(iPosition + info.PlaybackOffset); };
    // The exact column is tried for all marks before the neighbouring one, so a mark directly
    // under the pointer wins over one beside it.
    for (const int tolerance : {0, 1}) {
        if (HitItemMarks(*item, envelope, true, columnOf, iX, iY, {centre, off}, tolerance, hit))
            return hit;
        // An unset Cue In can be grabbed at the start of the file, and so dragged to its first
        // position.
        if (columnOf(0) == iX - tolerance && item->GetCuePosition(TCuePositionType::ptCueIn) == 0) {
            hit.HitType = TWaveformHitType::htCuePosition;
            hit.CuePositionType = TCuePositionType::ptCueIn;
            hit.Offset = 0;
            return hit;
        }
        // Likewise Fade Out and Cue Out, while unset, are grabbed at the end of the file. If both
        // are unset, Fade Out comes first, so Cue Out can be picked up here once Fade Out has a
        // position.
        if (columnOf(duration) == iX + tolerance) {
            for (const TCuePositionType type : {TCuePositionType::ptFadeOut, TCuePositionType::ptCueOut})
                if (item->GetCuePosition(type) == 0) {
                    hit.HitType = TWaveformHitType::htCuePosition;
                    hit.CuePositionType = type;
                    // HandleMove adds this to the pointer's column. One column left of the end, 2
                    // leads one column past it, and the clamp there turns that into exactly the
                    // duration.
                    hit.Offset = 2 * tolerance;
                    return hit;
                }
        }
    }
    hit.HitType = TWaveformHitType::htWaveform;
    hit.CueDataItem.reset();
    return hit;
}

void TMultiWaveformEditor::mousePressEvent(QMouseEvent* iEvent) {
    const QPoint position = iEvent->position().toPoint();
    if (iEvent->button() == Qt::RightButton) {
        fPopupHitInfo = HitTest(position.x(), position.y());
        return;
    }
    if (iEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(iEvent);
        return;
    }
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // The whole drag works from this hit and not from later ones, so it stays with its target even
    // when the pointer crosses other marks or rows.
    fHitInfo = HitTest(position.x(), position.y());
    fMouseDown = true;
    fMouseMovedWhileDown = false;
    fLastMouseX = position.x();
    fLastMouseY = position.y();
    // Empty space clears the selection. The time line has no row either but leaves the selection
    // as it is.
    if (fHitInfo.HitType == TWaveformHitType::htNone)
        SetItemIndex(-1);
    else if (fHitInfo.ItemIndex >= 0 && fHitInfo.ItemIndex != fItemIndex)
        SetItemIndex(fHitInfo.ItemIndex);
    if (fHitInfo.ItemIndex < 0)
        return;
    TWaveformInfo& info = *fInfo[std::size_t(fHitInfo.ItemIndex)];
    switch (fHitInfo.HitType) {
    case TWaveformHitType::htCuePosition:
        // Starts the preview at the pressed position. Without a following move, HandleRelease
        // discards it.
        info.TempPosition = fHitInfo.HitPosition;
        info.TempPositionType = fHitInfo.CuePositionType;
        break;
    case TWaveformHitType::htEnvelope: {
        const IEnvelopePtr envelope = info.Item->GetVolumeEnvelope();
        // The drag changes a clone, so the item's envelope stays untouched until the button is
        // released.
        info.TempEnvelope = std::dynamic_pointer_cast<IEnvelope>(envelope->Clone());
        info.TempEnvelopePoint = info.TempEnvelope->AddPoint(
            fHitInfo.HitPosition,
            OffsetToEnvelopeValue(info.DrawRect, fHitInfo.HitY, fHitInfo.EnvelopeDirection), QString());
        info.ImageValid = false;
        envelope->Invalidate();
        update();
        break;
    }
    case TWaveformHitType::htEnvelopePoint: {
        const IEnvelopePtr envelope = info.Item->GetVolumeEnvelope();
        TUpdateObject::TReadLocker lock(*envelope);
        info.TempEnvelope = std::dynamic_pointer_cast<IEnvelope>(envelope->Clone());
        info.OriginalTempEnvelopePoint = fHitInfo.EnvelopePoint;
        // Finds the counterpart of the hit point by its index, which holds as long as the clone
        // has the points in the same order. The lock covers both cloning and lookup, and the
        // original is kept for the release to write to.
        info.TempEnvelopePoint = info.TempEnvelope->GetItem(envelope->IndexOf(fHitInfo.EnvelopePoint));
        break;
    }
    default:
        break;
    }
}

void TMultiWaveformEditor::mouseMoveEvent(QMouseEvent* iEvent) {
    const QPoint position = iEvent->position().toPoint();
    HandleMove(position.x(), position.y(), iEvent->modifiers(),
               fMouseDown && (iEvent->buttons() & Qt::LeftButton));
}

void TMultiWaveformEditor::keyPressEvent(QKeyEvent* iEvent) {
    QWidget::keyPressEvent(iEvent);
    // Runs the last move again with the new modifiers, so pressing or releasing Shift during a
    // drag switches the mix point at once without a mouse move.
    HandleMove(fLastMouseX, fLastMouseY, iEvent->modifiers(), fMouseDown);
}

void TMultiWaveformEditor::keyReleaseEvent(QKeyEvent* iEvent) {
    QWidget::keyReleaseEvent(iEvent);
    HandleMove(fLastMouseX, fLastMouseY, iEvent->modifiers(), fMouseDown);
}

void TMultiWaveformEditor::HandleMove(int iX, int iY, Qt::KeyboardModifiers iModifiers, bool iHeld) {
    fLastMouseX = iX;
    fLastMouseY = iY;
    // A press turns into a drag only when the pointer leaves its pixel. HandleRelease uses the
    // flag to tell a click from an edit.
    if (iHeld && !fMouseMovedWhileDown) {
        if (iX == fHitInfo.HitX && iY == fHitInfo.HitY)
            return;
        fMouseMovedWhileDown = true;
    }
    if (!iHeld) {
        SetWaveformHitCursor(*this, HitTest(iX, iY).HitType);
        return;
    }
    const int k = fHitInfo.ItemIndex;
    switch (fHitInfo.HitType) {
    case TWaveformHitType::htNone:
        // Computed from the offset at the press, not from the last step, so rounding and clamping
        // don't add up. Pressed at 300 with offset 500, a pointer at 250 gives 550.
        SetOffset(fHitInfo.HitOffset + fHitInfo.HitX - iX);
        InvalidateAllData();
        fTimelineImageValid = false;
        fTitleImageValid = false;
        UpdateScrollBars();
        break;
    case TWaveformHitType::htWaveform: {
        // The first row has no item before it whose mix point could move.
        if (k < 1)
            break;
        TWaveformInfo& previous = *fInfo[std::size_t(k - 1)];
        const IPlaylistItemPtr& item = previous.Item;
        const TTimeValue duration = item->GetDuration();
        // Dragging a row changes the item before it: its Start Next, or with Shift its Fade Out.
        // The dragged row follows through CalculateOffsets.
        previous.TempPositionType =
            (iModifiers & Qt::ShiftModifier) ? TCuePositionType::ptFadeOut : TCuePositionType::ptStartNext;
        // The stored playback end plus the distance dragged since the press. At 10 pixels per
        // second, an end of 180 s and a drag from column 300 to 250 give 175 s.
        const TTimeValue candidate = item->GetEffectivePlaybackEnd() + XToTime(iX) - XToTime(fHitInfo.HitX);
        if (candidate <= duration) {
            // The mix point can't go before Cue In or down to 0. The inner minimum keeps the lower
            // bound from exceeding the upper one in a very short file, which std::clamp requires.
            const TTimeValue lowest = std::max(item->GetCuePosition(TCuePositionType::ptCueIn), cMinMixPoint);
            previous.TempPosition = std::clamp(candidate, std::min(lowest, duration), duration);
        } else {
            // Beyond the end of the previous item's file the mix point is removed.
            previous.TempPosition = 0;
        }
        previous.DataValid = false;
        CalculateOffsets();
        setCursor(Qt::SplitHCursor);
        update();
        break;
    }
    case TWaveformHitType::htCuePosition: {
        TWaveformInfo& info = *fInfo[std::size_t(k)];
        const TTimeValue duration = info.Item->GetDuration();
        // Dragged out of its row, a marker is removed.
        info.TempPosition =
            info.DrawRect.contains(iX, iY)
                ? std::clamp(XToTime(iX + fHitInfo.Offset) - info.PlaybackOffset, 0.0, duration)
                : 0.0;
        info.TempPositionType = fHitInfo.CuePositionType;
        info.DataValid = false;
        CalculateOffsets();
        update();
        break;
    }
    case TWaveformHitType::htCueData: {
        TWaveformInfo& info = *fInfo[std::size_t(k)];
        // The cue data item itself is moved at each step; there is no temporary value here as
        // there is for cue positions and envelopes.
        fHitInfo.CueDataItem->SetPosition(
            std::clamp(XToTime(iX + fHitInfo.Offset) - info.PlaybackOffset, 0.0, info.Item->GetDuration()));
        info.ImageValid = false;
        update();
        break;
    }
    case TWaveformHitType::htEnvelope:
    case TWaveformHitType::htEnvelopePoint: {
        TWaveformInfo& info = *fInfo[std::size_t(k)];
        if (!info.TempEnvelope || !info.TempEnvelopePoint)
            break;
        const int x = std::clamp(iX + fHitInfo.Offset, 0, fTotalWidth - 1);
        const int top = info.DrawRect.top();
        const int last = info.DrawRect.top() + info.DrawRect.height() - 1;
        // In a lane from 100 to 199, 97 snaps to 100 and 203 to 199, so the extreme values are
        // easy to hit. At 94 or 205 the pointer is 6 rows outside, and the point is removed.
        int y = iY;
        if (top - y >= 0 && top - y <= cEnvelopeSnap)
            y = top;
        if (y - last >= 0 && y - last <= cEnvelopeSnap)
            y = last;
        // Taken out of the clone only. The row keeps its pointer to the point, so coming back into
        // the lane adds the same point again.
        if (y < top || y > last) {
            info.TempEnvelope->Remove(info.TempEnvelopePoint);
        } else {
            if (!info.TempEnvelope->Contains(info.TempEnvelopePoint))
                info.TempEnvelope->Add(info.TempEnvelopePoint);
            info.TempEnvelopePoint->SetPosition(
                std::clamp(XToTime(x) - info.PlaybackOffset, 0.0, info.Item->GetDuration()));
            info.TempEnvelopePoint->SetValue(
                OffsetToEnvelopeValue(info.DrawRect, y, fHitInfo.EnvelopeDirection));
        }
        info.ImageValid = false;
        update();
        break;
    }
    default:
        break;
    }
}

void TMultiWaveformEditor::mouseReleaseEvent(QMouseEvent* iEvent) {
    if (iEvent->button() != Qt::LeftButton || !fMouseDown) {
        QWidget::mouseReleaseEvent(iEvent);
        return;
    }
    HandleRelease(iEvent->position().toPoint().x());
}

void TMultiWaveformEditor::HandleRelease(int iX) {
    fMouseDown = false;
    unsetCursor();
    const int k = fHitInfo.ItemIndex;
    switch (fHitInfo.HitType) {
    case TWaveformHitType::htCuePosition: {
        TWaveformInfo& info = *fInfo[std::size_t(k)];
        // Copied before it is cleared: CalculateOffsets prefers a temporary position to the stored
        // one, and would otherwise go on using it.
        const TTimeValue position = info.TempPosition;
        // A press without a move leaves the marker where it was.
        info.TempPosition = -1;
        info.DataValid = false;
        fTitleImageValid = false;
        update();
        if (!fMouseMovedWhileDown) {
            CalculateOffsets();
            break;
        }
        const TCuePositionType type = fHitInfo.CuePositionType;
        info.Item->SetCuePosition(type, position);
        CalculateOffsets();
        // Reads the position back from the item, since 0 means removed and the description should
        // name what the item now holds.
        DoAfterOperation(
            (info.Item->GetCuePosition(type) <= 0 ? Translate("Delete %1") : Translate("Move %1"))
                .arg(CaptionOf(type)),
            -1);
        break;
    }
    case TWaveformHitType::htWaveform: {
        // A plain click on a waveform selects the row and changes no mix point.
        if (k < 1 || !fMouseMovedWhileDown)
            break;
        TWaveformInfo& previous = *fInfo[std::size_t(k - 1)];
        if (previous.TempPosition < 0)
            break;
        const TCuePositionType type = previous.TempPositionType;
        previous.Item->SetCuePosition(type, previous.TempPosition);
        previous.TempPosition = -1;
        previous.DataValid = false;
        CalculateOffsets();
        update();
        DoAfterOperation(Translate("Set %1").arg(CaptionOf(type)), -1);
        break;
    }
    case TWaveformHitType::htEnvelopePoint: {
        TWaveformInfo& info = *fInfo[std::size_t(k)];
        if (!info.TempEnvelope)
            break;
        QString description;
        // The clone shows how the drag ended: if the point is missing there, it was dragged out of
        // the lane, and the original is removed.
        if (!info.TempEnvelope->Contains(info.TempEnvelopePoint)) {
            info.Item->GetVolumeEnvelope()->Remove(info.OriginalTempEnvelopePoint);
            description = Translate("Delete envelope point");
        } else {
            // Values are copied into the existing point, so the item keeps the same point object.
            info.OriginalTempEnvelopePoint->Assign(info.TempEnvelopePoint);
            description = Translate("Move envelope point");
        }
        // Without a temporary envelope, the row is drawn from the item's own again.
        info.TempEnvelope.reset();
        info.TempEnvelopePoint.reset();
        info.OriginalTempEnvelopePoint.reset();
        info.ImageValid = false;
        update();
        DoAfterOperation(description, -1);
        break;
    }
    case TWaveformHitType::htEnvelope: {
        TWaveformInfo& info = *fInfo[std::size_t(k)];
        if (!info.TempEnvelope)
            break;
        // A new point needs a real drag that ended inside the lane; a click on the curve adds
        // nothing.
        const bool add = fMouseMovedWhileDown && info.TempEnvelope->Contains(info.TempEnvelopePoint);
        if (add)
            info.Item->GetVolumeEnvelope()->AddPoint(info.TempEnvelopePoint->GetPosition(),
                                                     info.TempEnvelopePoint->GetValue(), QString());
        info.TempEnvelope.reset();
        info.TempEnvelopePoint.reset();
        info.OriginalTempEnvelopePoint.reset();
        info.ImageValid = false;
        update();
        if (add)
            DoAfterOperation(Translate("Add envelope point"), -1);
        break;
    }
    case TWaveformHitType::htTimeline:
        // Playback moves on release, to the column where the button is let go and not where it was
        // pressed.
        DoSetPosition(XToTime(iX));
        break;
    default:
        break;
    }
}

void TMultiWaveformEditor::mouseDoubleClickEvent(QMouseEvent* iEvent) {
    if (iEvent->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(iEvent);
        return;
    }
    // Qt sends the double click in place of a second press, so the hit is still that of the first
    // press.
    const int k = fHitInfo.ItemIndex;
    switch (fHitInfo.HitType) {
    case TWaveformHitType::htNone:
    case TWaveformHitType::htWaveform:
    case TWaveformHitType::htTimeline:
        DoSetPosition(XToTime(fHitInfo.HitX));
        break;
    case TWaveformHitType::htCuePosition: {
        const TWaveformInfo& info = *fInfo[std::size_t(k)];
        // Goes to the marker's stored time and not to the clicked column, which is only as exact
        // as one pixel.
        DoSetPosition(info.Item->GetCuePosition(fHitInfo.CuePositionType) + info.PlaybackOffset);
        break;
    }
    case TWaveformHitType::htCueData:
        DoSetPosition(fHitInfo.CueDataItem->GetPosition() + fInfo[std::size_t(k)]->PlaybackOffset);
        break;
    default:
        break;
    }
}

namespace {

// The audio in memory of a file item of a "ram:" name, or none.
IFileDataPtr RAMFileOf(const IPlaylistItemPtr& iItem) {
    // Anything that is not a file item held in memory gives null. The menu uses this to decide
    // whether effects are offered, and ApplyEffect to get its input.
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    if (!file || GetLocationKind(file->GetFilename()) != TLocationKind::lkRAM)
        return nullptr;
    return file->GetRAMFileData();
}

} // namespace

// ---- context menu -----------------------------------------------------------------------

QAction* TMultiWaveformEditor::RampOverlayAction(int iRamp) const {
    return fMIRampOverlay.at(std::size_t(iRamp - 1));
}

QMenu* TMultiWaveformEditor::PreparePopupMenu(int iX, int iY) {
    // The menu can also be opened without a right press, so the hit is taken again here. The
    // actions work from it later.
    fPopupHitInfo = HitTest(iX, iY);
    const int k = fPopupHitInfo.ItemIndex;
    const bool mixPoint = fPopupHitInfo.HitType == TWaveformHitType::htWaveform && k >= 1;
    for (QAction* action : fMIRampOverlay) {
        const auto type = TCuePositionType(action->data().toInt());
        // An overlay needs a previous item to lie over and a ramp that is set in this one.
        action->setEnabled(mixPoint && fInfo[std::size_t(k)]->Item->GetCuePosition(type) > 0);
    }
    fMIEffects->menuAction()->setVisible(!fEffectClasses.empty() &&
                                         fPopupHitInfo.HitType == TWaveformHitType::htWaveform && k >= 0 &&
                                         k < GetRowCount() && RAMFileOf(fInfo[std::size_t(k)]->Item));
    return fPopupMenu;
}

void TMultiWaveformEditor::contextMenuEvent(QContextMenuEvent* iEvent) {
    PreparePopupMenu(iEvent->pos().x(), iEvent->pos().y())->exec(iEvent->globalPos());
}

void TMultiWaveformEditor::ApplyRampOverlay(int iTag) {
    const int k = fPopupHitInfo.ItemIndex;
    // Repeats the conditions of the menu, because the method relies on row k - 1 existing.
    if (fPopupHitInfo.HitType != TWaveformHitType::htWaveform || k < 1 || k >= GetRowCount())
        return;
    const IPlaylistItemPtr& item = fInfo[std::size_t(k)]->Item;
    const IPlaylistItemPtr& previous = fInfo[std::size_t(k - 1)]->Item;
    const auto type = TCuePositionType(iTag);
    TTimeValue ramp = item->GetCuePosition(type);
    // The next item starts so early that its ramp ends just when the previous item does. Ramp 12
    // with Cue In 2 gives length 10; a previous end of 200 gives Start Next 190. The item's file
    // then starts at 188, and its ramp lies at 200.
    TTimeValue length = std::max(ramp - item->GetCuePosition(TCuePositionType::ptCueIn), 0.0);
    const TTimeValue cueOut = previous->GetCuePosition(TCuePositionType::ptCueOut);
    const TTimeValue previousEnd = cueOut == 0 ? previous->GetDuration() : cueOut;
    const TTimeValue previousLength = previousEnd - previous->GetCuePosition(TCuePositionType::ptCueIn);
    // The previous item is shorter than the ramp, so the overlay is cut to its length. With length
    // 10 and only 6 available, ramp 12 becomes 8, and the next item starts at the previous one's
    // Cue In.
    if (length > previousLength) {
        ramp -= length - previousLength;
        length = previousLength;
    }
    previous->SetCuePosition(
        TCuePositionType::ptStartNext,
        std::clamp(previousEnd - length, cMinMixPoint, std::max(cMinMixPoint, previous->GetDuration())));
    const IEnvelopePtr envelope = item->GetVolumeEnvelope();
    {
        TUpdateObject::TUpdateLocker lock(*envelope);
        // Points of an earlier overlay go first, so applying another ramp replaces them instead of
        // adding to them.
        for (const QString& tag : {cRampIn, cRampFade, cRampFull})
            envelope->RemoveByTag(tag);
        // The level stays at -6 until shortly before the ramp and reaches 0 shortly after it. Ramp
        // 12 gives points at 0, 11.75 and 12.25; the maximum keeps the middle one from becoming
        // negative for ramps under 0.25.
        envelope->AddPoint(0, -6, cRampIn);
        envelope->AddPoint(std::max(0.0, ramp - 0.25), -6, cRampFade);
        envelope->AddPoint(ramp + 0.25, 0, cRampFull);
    }
    CalculateOffsets();
    // CalculateOffsets invalidates only rows that moved, but the new envelope must be drawn even
    // if none did.
    InvalidateAllData();
    DoAfterOperation(fMIRampOverlay.at(std::size_t(iTag - int(TCuePositionType::ptRamp1)))->text(), -1);
}

void TMultiWaveformEditor::ApplyEffect(int iIndex) {
    const int k = fPopupHitInfo.ItemIndex;
    if (iIndex < 0 || iIndex >= int(fEffectClasses.size()) || k < 0 || k >= GetRowCount())
        return;
    const auto fileItem = std::dynamic_pointer_cast<IFilePlaylistItem>(fInfo[std::size_t(k)]->Item);
    // RAMFileOf makes the same cast as the line above, so once there is data, fileItem can't be
    // null.
    const IFileDataPtr data = RAMFileOf(fInfo[std::size_t(k)]->Item);
    if (!data)
        return;
    IFactory& factory = fInstance->GetFactory();
    const IFactoryClassPtr& effectClass = fEffectClasses[std::size_t(iIndex)];
    const auto plugin = std::dynamic_pointer_cast<IBassFileDSPPlugin>(effectClass->CreateInstance(fInstance));
    if (!plugin)
        return;
    // The effects of the voice tracks and of this editor share their last settings.
    const QString section = QStringLiteral("VT ") + effectClass->GetClassID();
    const IConfigurationPtr config = fInstance->GetConfig();
    // The form opens with the stored settings. They are written back only if it is confirmed;
    // otherwise neither settings nor audio change.
    plugin->SetConfig(config->ReadSectionValues(QStringLiteral("preferences"), section));
    if (!ShowObjectConfigForm(fInstance, plugin, nullptr))
        return;
    config->WriteSectionValues(QStringLiteral("preferences"), section, plugin->GetConfig());
    const auto chain = factory.CreateObject<IBassFileDSPPluginList>(0);
    chain->Add(plugin);
    const auto progress =
        std::make_shared<TProgressFormWrapper>(fInstance, effectClass->GetClassDescription(), 0, true);
    const IFileDataPtr processed = chain->ProcessFile(data, progress);
    // A cancelled effect gives back only the part it processed: the take stays as it was.
    if (progress->WasCanceled())
        return;
    // The item gets its new audio first; only then are the operation reported, the row's analyzer
    // dropped and the source reloaded, so that each of them meets the new data.
    fileItem->SetRAMFileData(processed);
    DoAfterOperation(effectClass->GetClassDescription(), k);
    InvalidateItemData(k);
    if (OnReloadSource)
        OnReloadSource();
}

// ---- drag and drop ----------------------------------------------------------------------

TWaveformInfo* TMultiWaveformEditor::DropRow() {
    // A marker goes to the selected row, not to the one under the pointer. Without a valid
    // selection there is no target.
    return fItemIndex >= 0 && fItemIndex < GetRowCount() ? fInfo[std::size_t(fItemIndex)].get() : nullptr;
}

bool TMultiWaveformEditor::MarkerDragEnter(ICueMarkerDragSource& iSource, QPoint iPosition) {
    TCuePositionType type = TCuePositionType::ptCueIn;
    TWaveformInfo* info = DropRow();
    if (!info || !iSource.GetSelectedPositionType(type))
        return false;
    info->TempPositionType = type;
    fLastDragPosition = -1;
    // Shows the marker right away, without waiting for the first move event.
    MarkerDragMove(iPosition);
    return true;
}

void TMultiWaveformEditor::MarkerDragMove(QPoint iPosition) {
    TWaveformInfo* info = DropRow();
    if (!info)
        return;
    // Outside the waveform of the target row the preview ends, and the stored position shows
    // again. Coming back starts it anew, as the type is kept.
    if (!info->WaveformRect.contains(iPosition)) {
        MarkerDragLeave();
        return;
    }
    info->TempPosition = XToTime(iPosition.x()) - info->PlaybackOffset;
    info->DataValid = false;
    CalculateOffsets();
    info->ImageValid = false;
    update();
}

void TMultiWaveformEditor::MarkerDragLeave() {
    TWaveformInfo* info = DropRow();
    if (!info)
        return;
    if (info->TempPosition >= 0)
        fLastDragPosition = info->TempPosition;
    info->TempPosition = -1;
    info->DataValid = false;
    CalculateOffsets();
    info->ImageValid = false;
    update();
}

void TMultiWaveformEditor::MarkerDrop(QPoint iPosition) {
    TWaveformInfo* info = DropRow();
    if (!info)
        return;
    const bool inside = info->WaveformRect.contains(iPosition);
    const TTimeValue position = XToTime(iPosition.x()) - info->PlaybackOffset;
    // Ends the preview in either case, so nothing temporary remains whether or not the drop
    // counts. TempPositionType is left as it was and is read below.
    MarkerDragLeave();
    // Dropped beside the row, the marker keeps what it had.
    if (!inside)
        return;
    const TCuePositionType type = info->TempPositionType;
    // Columns are whole pixels, so the first one may lie just before the file: a row at 175.05 s
    // with 10 pixels per second starts on column 1750, which is 175.0 s and thus position -0.05.
    // The clamp makes that 0.
    info->Item->SetCuePosition(type, std::clamp(position, 0.0, info->Item->GetDuration()));
    CalculateOffsets();
    DoAfterOperation(Translate("Set %1").arg(CaptionOf(type)), -1);
}

namespace {

IPersistentListDragSource* PlaylistSource(QObject* iSource) {
    // The source is null when the drag comes from another application; the cast then gives null
    // too, and the drag is not taken for a playlist.
    auto* lists = dynamic_cast<IPersistentListDragSource*>(iSource);
    return lists && lists->HasDragData(InterfaceID<IPlaylist>()) ? lists : nullptr;
}

} // namespace

void TMultiWaveformEditor::dragEnterEvent(QDragEnterEvent* iEvent) {
    // Playlists are accepted only if someone handles OnOpenPlaylist. dropEvent tests in the same
    // order, so both come to the same decision.
    if (OnOpenPlaylist && PlaylistSource(iEvent->source())) {
        iEvent->acceptProposedAction();
        return;
    }
    auto* markers = dynamic_cast<ICueMarkerDragSource*>(iEvent->source());
    if (markers && MarkerDragEnter(*markers, iEvent->position().toPoint()))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TMultiWaveformEditor::dragMoveEvent(QDragMoveEvent* iEvent) {
    // Qt sends moves only after an accepted enter, so the drag stays accepted beside the target
    // row too; MarkerDrop decides there that nothing changes.
    iEvent->acceptProposedAction();
    if (dynamic_cast<ICueMarkerDragSource*>(iEvent->source()))
        MarkerDragMove(iEvent->position().toPoint());
}

void TMultiWaveformEditor::dragLeaveEvent(QDragLeaveEvent*) {
    MarkerDragLeave();
}

void TMultiWaveformEditor::dropEvent(QDropEvent* iEvent) {
    if (IPersistentListDragSource* lists = OnOpenPlaylist ? PlaylistSource(iEvent->source()) : nullptr) {
        iEvent->acceptProposedAction();
        OnOpenPlaylist(std::dynamic_pointer_cast<IPlaylist>(lists->GetDragData(InterfaceID<IPlaylist>())));
        return;
    }
    if (!dynamic_cast<ICueMarkerDragSource*>(iEvent->source()))
        return;
    iEvent->acceptProposedAction();
    MarkerDrop(iEvent->position().toPoint());
}
