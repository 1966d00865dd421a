#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/Controls/Peakmeter.h"

#include <QString>

#include <functional>

class QObject;
class QVBoxLayout;
class QWidget;

// The bottom panel of a device settings page: a text, which a horizontal meter covers while
// the selected device has levels to show. Adds it to iLayout and returns its meter.
TPeakmeter* AddPeakmeterPanel(QWidget* iParent, QVBoxLayout* iLayout, const IInstanceDataPtr& iInstance,
                              const QString& iName, const QString& iText);
// Shows iInfo on a meter of AddPeakmeterPanel, or the panel's text when there is none.
void ShowMeter(TPeakmeter* iMeter, const ILevelInfoPtr& iInfo);
// Calls iUpdate twice a second for as long as iOwner lives, so that an open page notices a
// device's meter come or go.
void StartMeterCheck(QObject* iOwner, std::function<void()> iUpdate);
