#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Types.h"

#include <QRect>
#include <QWidget>

#include <vector>

class QTimer;

// The dots of an LED clock face, W x H pixels, at hh:mm:ss: twelve hour marks, the second
// ring filled clockwise from 12 o'clock up to the second, a colon and four slanted
// seven-segment digits. Each dot is the square its ellipse fills.
struct TLEDClockFace {
    std::vector<QRect> HourMarks;
    std::vector<QRect> SecondDots;
    std::vector<QRect> Colon;
    std::vector<QRect> Digits;
};
TLEDClockFace LEDClockFace(int iWidth, int iHeight, int iHour, int iMinute, int iSecond);

// A studio clock in the style of a circular LED wall clock, always at the instance's time.
// It checks the clock every 200 ms and repaints only when the second has changed.
class TLEDClock : public QWidget {
public:
    static constexpr int cCheckInterval = 200;

    TLEDClock(QWidget* iParent, IInstanceDataPtr iInstance);
    ~TLEDClock() override;

    TColor GetBackgroundColor() const { return fBackgroundColor; }
    void SetBackgroundColor(TColor iColor);
    TColor GetDotColor() const { return fDotColor; }
    void SetDotColor(TColor iColor);
    // One check of the timer: a repaint when the second is another than the last painted.
    void TimerTick();
    int GetLastSecond() const { return fLastSecond; }

protected:
    void paintEvent(QPaintEvent* iEvent) override;

private:
    IInstanceDataPtr fInstance;
    QTimer* fTimer;
    TColor fBackgroundColor = 0;
    TColor fDotColor = 255;
    int fLastSecond = -1;
};
