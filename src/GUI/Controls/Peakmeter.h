#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TMessageQueue;

ONDALIS_ENUM(TPeakmeterOrientation, "po", (poHorizontal, poVertical), ())
// The meter itself reads only OverloadIndicator; the windows that host meters hide them
// without Visible.
ONDALIS_ENUM(TPeakmeterOption, "pmo", (pmoVisible, pmoOverloadIndicator), ())
using TPeakmeterOptions = TEnumSet<TPeakmeterOption>;
ONDALIS_ENUM(TPeakmeterColor, "pc",
             (pcEmptyBackground, pcBackground, pcInactive, pcActive, pcHeadroom, pcOverload), ())
ONDALIS_ENUM(TPeakmeterDimension, "pd",
             (pdInactiveWidth, pdActiveWidth, pdHeadroomWidth, pdTotalWidth, pdHorizontalMargin,
              pdVerticalMargin, pdPadding, pdOverloadWidth, pdOverloadPadding),
             ())

// The colours and sizes (in pixels) of a level meter.
class TPeakmeterSkin {
public:
    TPeakmeterSkin();
    TColor GetColor(TPeakmeterColor iType) const { return fColors[std::size_t(iType)]; }
    int GetDimension(TPeakmeterDimension iType) const { return fDimensions[std::size_t(iType)]; }

private:
    std::array<TColor, EnumCount<TPeakmeterColor>()> fColors;
    std::array<int, EnumCount<TPeakmeterDimension>()> fDimensions;
};

// The level meter: reads the levels of its source 20 times a second on the GUI thread and
// shows one segmented bar per channel. A peak shows at once and falls back by 2/3 dB a tick;
// segments from the headroom (-6 dB) up are lit in the headroom colour, and the overload box
// stays lit for a second after the last level above 0 dB.
class TPeakmeter : public QWidget {
public:
    // The milliseconds of a monotonic clock.
    using TTickClock = std::function<std::int64_t()>;

    struct TChannelInfo {
        float DrawLevel = -999;        // dB, the level shown
        std::int64_t LastOverload = 0; // the tick of the last level above 0 dB; 0: none yet
    };

    TPeakmeter(QWidget* iOwner, IInstanceDataPtr iInstance);
    ~TPeakmeter() override;

    int GetChannelCount() const { return int(fChannelInfo.size()); }
    // Resets every channel to silence.
    void SetChannelCount(int iValue);
    const ILevelInfoPtr& GetLevelInfo() const { return fLevelInfo; }
    // Observes the source and takes its channel count (none: no channels).
    void SetLevelInfo(const ILevelInfoPtr& iValue);
    bool GetMuted() const { return fMuted; }
    void SetMuted(bool iValue);
    TPeakmeterOptions GetOptions() const { return fOptions; }
    void SetOptions(TPeakmeterOptions iValue);
    TPeakmeterOrientation GetOrientation() const { return fOrientation; }
    void SetOrientation(TPeakmeterOrientation iValue);
    const TPeakmeterSkin& GetSkin() const { return fSkin; }
    const TChannelInfo& GetChannelInfo(int iChannel) const { return fChannelInfo.at(std::size_t(iChannel)); }
    void SetTickClock(TTickClock iClock) { fClock = std::move(iClock); }

    // What the timer does every 50 ms: reads the levels, lets the shown ones decay, repaints.
    void Tick();
    // The rectangle of each channel's bar in the client area.
    std::vector<QRect> ChannelBars() const;
    // Whether the channel's overload box is lit now.
    bool IsOverloadShown(int iChannel) const;

protected:
    void paintEvent(QPaintEvent* iEvent) override;

private:
    void ProcessMessage(const IBaseMessagePtr& iMessage);
    void DrawBar(QPainter& iPainter, const QRect& iBar, float iLevel, bool iOverload) const;
    void StopObserving();

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    TPeakmeterOrientation fOrientation = TPeakmeterOrientation::poHorizontal;
    TPeakmeterOptions fOptions{TPeakmeterOption::pmoVisible, TPeakmeterOption::pmoOverloadIndicator};
    TPeakmeterSkin fSkin;
    float fHeadroom = -6;
    std::int64_t fOverloadTimeout = 1000;
    float fLevelDiff = 2.0f / 3.0f;
    QTimer* fTimer;
    std::vector<TChannelInfo> fChannelInfo;
    QImage fDoubleBuffer;
    ILevelInfoPtr fLevelInfo;
    bool fMuted = false;
    TTickClock fClock;
    TLevelArray fLevels;
};
