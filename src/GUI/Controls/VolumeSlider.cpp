#include "GUI/Controls/VolumeSlider.h"

#include "Classes/Audio/FaderLaw.h"

#include <QCursor>
#include <QSlider>
#include <QToolTip>

#include <cmath>

int VolumeSliderPosition(float iVolume) {
    return 100 - int(std::nearbyint(DBToScale(iVolume, 0) * 100));
}

float VolumeOfSliderPosition(int iPosition) {
    return ScaleToDB(1.0f - float(iPosition) / 100.0f, 0);
}

QString VolumeHint(float iVolume) {
    return QString::number(iVolume, 'f', 1) + QStringLiteral(" dB");
}

void ShowVolumeHint(QSlider& iSlider, float iVolume) {
    const QString hint = VolumeHint(iVolume);
    iSlider.setToolTip(hint);
    if (iSlider.isSliderDown())
        QToolTip::showText(QCursor::pos(), hint, &iSlider);
}
