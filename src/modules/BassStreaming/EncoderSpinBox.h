#pragma once

#include <QSpinBox>

// A named up-down field of the encoder's windows. Text typed into it that is no whole number
// leaves the value where it was once the field is read with interpretText.
inline QSpinBox* NewSpinBox(QWidget* iParent, const char* iName, int iMin, int iMax, int iStep) {
    auto* spin = new QSpinBox(iParent);
    spin->setObjectName(QString::fromUtf8(iName));
    spin->setRange(iMin, iMax);
    spin->setSingleStep(iStep);
    return spin;
}
