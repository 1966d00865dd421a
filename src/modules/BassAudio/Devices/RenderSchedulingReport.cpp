/*
 * Installs a callback on an output device that adds a fixed explanation to the reported text and
 * logs it as a warning through the instance.
 */
#include "modules/BassAudio/Devices/RenderSchedulingReport.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"

void ReportRenderSchedulingToSystemLog(const IInstanceDataPtr& iInstance, TOutputDevice& iDevice) {
    // The device may outlive the instance's last user: it must not keep the instance.
    std::weak_ptr<IInstanceData> instance = iInstance;
    iDevice.SetSchedulingReport([instance](const QString& iText) {
        // The locked pointer keeps the instance alive while it logs; once the instance is gone,
        // the report is dropped.
        if (const IInstanceDataPtr held = instance.lock())
            held->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                iText + QStringLiteral(
                            ": audio plays on, with less margin against missed periods (see the README on "
                            "real-time scheduling)"));
    });
}
