#pragma once

#include "Classes/Object/Types.h"
#include "GUI/Waveform/WaveformSkin.h"

#include <QImage>

// The time line under a waveform: ticks and time labels at a spacing that leaves room for
// the labels.
class TWaveformTimelineBitmap {
public:
    QImage& Image() { return fImage; }
    void SetSize(int iWidth, int iHeight);
    // The text height of "0" in the skin's time line font, plus 4.
    void AdjustHeight(const TWaveformSkin& iSkin);
    void DrawEmpty(const TWaveformSkin& iSkin, bool iActive);
    // Pixel 0 shows the time iDrawOffset / iResolution; times are printed relative to
    // iPlaybackOffset; iCurrentPosition of 0 or more draws the position line.
    void DrawTimeline(const TWaveformSkin& iSkin, int iDrawOffset, TTimeValue iPlaybackOffset,
                      TTimeValue iCurrentPosition, double iResolution);

private:
    // An image of height 0 is null and keeps no width.
    int fWidth = 0;
    QImage fImage;
};

// The tick interval in seconds for labels iLabelWidth pixels wide at iResolution pixels per
// second: whole hours, minutes, seconds or milliseconds that divide the next unit up.
TTimeValue TimelineInterval(int iLabelWidth, double iResolution);
