#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

class QWidget;
class TPeakmeter;

// A row 32 pixels high: a caption 46 pixels wide and a horizontal level meter filling the rest.
QWidget* CreateDSPLevelPanel(QWidget* iParent, const IInstanceDataPtr& iInstance, const QString& iName,
                             const QString& iCaption, TPeakmeter*& oMeter);
