#pragma once

#include <QString>

class QSlider;

// The volume slider of players and carts: position 0 at the top is full level, 100 at the
// bottom silence, along the fader law; the hint tells the decibels ("-6.0 dB").
int VolumeSliderPosition(float iVolume);
float VolumeOfSliderPosition(int iPosition);
QString VolumeHint(float iVolume);
// The hint on the slider, shown at the mouse while the operator drags it.
void ShowVolumeHint(QSlider& iSlider, float iVolume);
