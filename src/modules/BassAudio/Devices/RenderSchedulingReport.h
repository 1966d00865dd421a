#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Platform/Sound/Devices/OutputDevice.h"

// Has iDevice write to the instance's system log, once, that its render thread runs without
// real-time scheduling (the process may not have it) and how a station machine grants it; the
// output plays on all the same.
void ReportRenderSchedulingToSystemLog(const IInstanceDataPtr& iInstance, TOutputDevice& iDevice);
