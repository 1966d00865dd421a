/*
 * Shows the levels of an audio source as segmented bars, one for each channel. A timer drives
 * Tick, which polls the source, lets the shown levels fall gradually and records overloads;
 * paintEvent then draws that state through an off-screen image. Changes announced by the source
 * come through the message queue and lead back to SetLevelInfo, which sets up the channels afresh.
 * Tick and IsOverloadShown must use the same fClock, since one stores the times the other
 * compares.
 */
#include "GUI/Controls/Peakmeter.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Observable.h"
#include "GUI/Controls/ColorBox.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

constexpr int cTickInterval = 50;
// In decibels; both the level of a channel without a signal and the floor below which DrawLevel
// does not fall.
constexpr float cSilence = -999;

// A steady clock, so setting the system time neither prolongs nor cuts short an overload display.
std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TPeakmeterSkin::TPeakmeterSkin()
    : fColors{0x808080, 0x000000, 0x808080, 0x00FF00, 0x00FFFF, 0x0000FF}, fDimensions{1, 1, 1, 2, 2,
                                                                                       2, 2, 4, 2} {}

TPeakmeter::TPeakmeter(QWidget* iOwner, IInstanceDataPtr iInstance)
    : QWidget(iOwner), fInstance(std::move(iInstance)), fTimer(new QTimer(this)), fClock(SteadyMilliseconds) {
    // The widget paints its whole area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TPeakmeter"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { ProcessMessage(iMessage); });
    connect(fTimer, &QTimer::timeout, this, [this] { Tick(); });
    fTimer->start(cTickInterval);
}

TPeakmeter::~TPeakmeter() {
    // Has to come before the queue is destroyed, because ending the observation goes through it.
    StopObserving();
    fMessageQueue.reset();
}

void TPeakmeter::StopObserving() {
    // Sources that are not observable are simply polled, with nothing to end here.
    if (auto observable = std::dynamic_pointer_cast<IObservable>(fLevelInfo); observable && fMessageQueue)
        fMessageQueue->EndObserve(observable);
}

void TPeakmeter::SetLevelInfo(const ILevelInfoPtr& iValue) {
    // Must run before the assignment, as it ends the observation of whatever fLevelInfo still
    // holds.
    StopObserving();
    fLevelInfo = iValue;
    if (auto observable = std::dynamic_pointer_cast<IObservable>(fLevelInfo))
        fMessageQueue->BeginObserve(observable);
    SetChannelCount(fLevelInfo ? fLevelInfo->GetLevelChannelCount() : 0);
}

void TPeakmeter::ProcessMessage(const IBaseMessagePtr& iMessage) {
    // Setting the same source again reads its channel count anew. A copy is passed because the
    // parameter is a reference and SetLevelInfo assigns the member it would refer to.
    if (fLevelInfo && iMessage->GetMessageType() == QLatin1String("LEVELINFO_CHANGE"))
        SetLevelInfo(ILevelInfoPtr(fLevelInfo));
}

void TPeakmeter::SetChannelCount(int iValue) {
    // Replaces the state of all channels, so levels and overloads start over even if the count
    // stays the same. A negative count becomes 0.
    fChannelInfo.assign(std::size_t(std::max(0, iValue)), TChannelInfo());
    fLevels.reserve(fChannelInfo.size());
    update();
}

void TPeakmeter::SetMuted(bool iValue) {
    fMuted = iValue;
    update();
}

void TPeakmeter::SetOptions(TPeakmeterOptions iValue) {
    fOptions = iValue;
    update();
}

void TPeakmeter::SetOrientation(TPeakmeterOrientation iValue) {
    fOrientation = iValue;
    update();
}

void TPeakmeter::Tick() {
    fLevels.clear();
    bool haveLevels = false;
    if (fLevelInfo) {
        try {
            haveLevels = fLevelInfo->GetLevels(fLevels);
        } catch (...) {
            // A source that fails gives no levels this time; the meter keeps running.
            haveLevels = false;
        }
    }
    const std::int64_t now = fClock();
    for (std::size_t channel = 0; channel < fChannelInfo.size(); ++channel) {
        TChannelInfo& info = fChannelInfo[channel];
        // A source may deliver fewer levels than there are channels; the rest count as silent.
        const float level = haveLevels && channel < fLevels.size() ? LinearToDB(fLevels[channel]) : cSilence;
        // A bar rises at once but falls by no more than fLevelDiff per tick: with a difference of
        // 2, a bar at -10 whose signal drops to -40 goes to -12.
        info.DrawLevel = std::max({info.DrawLevel - fLevelDiff, level, cSilence});
        // Tests the fresh level, not the slowly falling DrawLevel, which would keep renewing the
        // overload after the peak has passed.
        if (level > 0)
            info.LastOverload = now;
    }
    update();
}

bool TPeakmeter::IsOverloadShown(int iChannel) const {
    const TChannelInfo& info = GetChannelInfo(iChannel);
    // A LastOverload of 0 means there has been none.
    return !fMuted && info.LastOverload != 0 && fClock() - info.LastOverload <= fOverloadTimeout;
}

// The result has one bar per channel in channel order, and paintEvent indexes it by channel.
std::vector<QRect> TPeakmeter::ChannelBars() const {
    std::vector<QRect> result;
    const int channels = GetChannelCount();
    if (channels <= 0)
        return result;
    const int hMargin = fSkin.GetDimension(TPeakmeterDimension::pdHorizontalMargin);
    const int vMargin = fSkin.GetDimension(TPeakmeterDimension::pdVerticalMargin);
    const int padding = fSkin.GetDimension(TPeakmeterDimension::pdPadding);
    const QRect client = rect();
    for (int channel = 0; channel < channels; ++channel) {
        if (fOrientation == TPeakmeterOrientation::poHorizontal) {
            // With height 20, margins of 1, padding 2 and two channels, each bar is (20 - 2 - 2) /
            // 2 = 8 thick and they cover rows 1 to 8 and 11 to 18. Pixels left over by the
            // division stay free at the far side.
            const int thickness = (client.height() - 2 * vMargin - padding * (channels - 1)) / channels;
            const int top = client.top() + vMargin + channel * (thickness + padding);
            result.emplace_back(QPoint(client.left() + hMargin, top),
                                QPoint(client.left() + client.width() - hMargin - 1, top + thickness - 1));
        } else {
            const int thickness = (client.width() - 2 * hMargin - padding * (channels - 1)) / channels;
            const int left = client.left() + hMargin + channel * (thickness + padding);
            result.emplace_back(QPoint(left, client.top() + vMargin),
                                QPoint(left + thickness - 1, client.top() + client.height() - vMargin - 1));
        }
    }
    return result;
}

void TPeakmeter::DrawBar(QPainter& iPainter, const QRect& iBar, float iLevel, bool iOverload) const {
    const bool horizontal = fOrientation == TPeakmeterOrientation::poHorizontal;
    const int barLength = horizontal ? iBar.width() : iBar.height();
    int length = barLength;
    const auto color = [this](TPeakmeterColor iType) { return ColorOfTColor(fSkin.GetColor(iType)); };
    // A piece of the bar from iStart (pixels from the bar's low end) along iLength pixels.
    const auto piece = [&](int iStart, int iLength) {
        // The low end is the left of a horizontal bar and the bottom of a vertical one, so
        // vertical pieces are measured upwards.
        return horizontal ? QRect(iBar.left() + iStart, iBar.top(), iLength, iBar.height())
                          : QRect(iBar.left(), iBar.bottom() + 1 - iStart - iLength, iBar.width(), iLength);
    };
    if (fOptions.Contains(TPeakmeterOption::pmoOverloadIndicator)) {
        const int width = fSkin.GetDimension(TPeakmeterDimension::pdOverloadWidth);
        iPainter.fillRect(piece(barLength - width, width),
                          color(iOverload ? TPeakmeterColor::pcOverload : TPeakmeterColor::pcInactive));
        // The scale gets what the indicator and its padding leave: a bar of 100 with width 4 and
        // padding 2 keeps 94, which at a pitch of 4 makes 23 segments.
        length = barLength - width - fSkin.GetDimension(TPeakmeterDimension::pdOverloadPadding);
    }
    const int pitch = fSkin.GetDimension(TPeakmeterDimension::pdTotalWidth);
    const int segments = pitch > 0 ? length / pitch : 0;
    for (int k = 1; k <= segments; ++k) {
        // The level at the segment's upper end; a segment lights up when iLevel reaches it, and
        // none is lit in part. Counting from 1 puts the last one at the top of the scale.
        const float threshold = ScaleToDB(float(k) / float(segments), 0);
        const int start = (k - 1) * pitch;
        if (threshold > iLevel)
            iPainter.fillRect(piece(start, fSkin.GetDimension(TPeakmeterDimension::pdInactiveWidth)),
                              color(TPeakmeterColor::pcInactive));
        else if (threshold >= fHeadroom)
            iPainter.fillRect(piece(start, fSkin.GetDimension(TPeakmeterDimension::pdHeadroomWidth)),
                              color(TPeakmeterColor::pcHeadroom));
        else
            iPainter.fillRect(piece(start, fSkin.GetDimension(TPeakmeterDimension::pdActiveWidth)),
                              color(TPeakmeterColor::pcActive));
    }
}

void TPeakmeter::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    // The image is measured in device pixels, 150 by 30 for a widget of 100 by 20 at a ratio of
    // 1.5, while drawing keeps to widget coordinates. It is made again when the size or ratio
    // changes.
    if (fDoubleBuffer.size() != size() * ratio) {
        fDoubleBuffer = QImage(size() * ratio, QImage::Format_RGB32);
        fDoubleBuffer.setDevicePixelRatio(ratio);
    }
    {
        QPainter painter(&fDoubleBuffer);
        if (fChannelInfo.empty()) {
            painter.fillRect(rect(), ColorOfTColor(fSkin.GetColor(TPeakmeterColor::pcEmptyBackground)));
        } else {
            painter.fillRect(rect(), ColorOfTColor(fSkin.GetColor(TPeakmeterColor::pcBackground)));
            const std::vector<QRect> bars = ChannelBars();
            for (int channel = 0; channel < GetChannelCount(); ++channel) {
                // Muting affects the drawing alone: Tick goes on updating DrawLevel, so the bars
                // are current when the mute ends.
                const float level = fMuted ? cSilence : fChannelInfo[std::size_t(channel)].DrawLevel;
                DrawBar(painter, bars[std::size_t(channel)], level, IsOverloadShown(channel));
            }
        }
    }
    // The painter on the image has ended with its block, so the drawing is complete before the
    // image is copied to the widget.
    QPainter painter(this);
    painter.drawImage(0, 0, fDoubleBuffer);
}
