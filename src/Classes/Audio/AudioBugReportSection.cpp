#include "Classes/Audio/AudioBugReportSection.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/UpdateObject.h"

namespace {
const QString cLineEnd = QStringLiteral("\r\n");

void AddAssignment(QString& ioText, const QString& iTitle, const IAudioDeviceConfigPtr& iConfig,
                   TAudioDeviceType iType) {
    ioText += iTitle + cLineEnd + cLineEnd;
    const IAudioDevicePtr device = iConfig->GetDefaultDevice(iType);
    ioText += QStringLiteral("default=") + (device ? device->GetID() : QString()) + cLineEnd;
    const IStringsPtr assignment = iConfig->GetAssignment(iType);
    for (int i = 0; i < assignment->GetCount(); ++i)
        ioText += assignment->GetItem(i) + cLineEnd;
}

void AddDevices(QString& ioText, const QString& iTitle, const IAudioDeviceListPtr& iDevices) {
    ioText += cLineEnd + cLineEnd + iTitle + cLineEnd + cLineEnd;
    TUpdateObject::TReadLocker lock(*iDevices);
    for (int i = 0; i < iDevices->GetCount(); ++i)
        if (const IAudioDevicePtr device = iDevices->GetAudioDevice(i))
            ioText += QStringLiteral("%1: %2").arg(device->GetID(), device->GetSummary()) + cLineEnd;
}
} // namespace

QString AddAudioBugReportSection(const IInstanceDataPtr& iInstance) {
    const IAudioDeviceConfigPtr config = iInstance->GetDeviceConfig();
    QString text;
    AddAssignment(text, QStringLiteral("Playback Assignment:"), config, TAudioDeviceType::adtPlayback);
    AddDevices(text, QStringLiteral("Playback Devices:"), iInstance->GetPlaybackDevices());
    text += cLineEnd + cLineEnd;
    AddAssignment(text, QStringLiteral("Record Assignment:"), config, TAudioDeviceType::adtRecording);
    AddDevices(text, QStringLiteral("Record Devices:"), iInstance->GetRecordDevices());
    return text;
}
