/*
 * Builds the audio source of a network stream from an address, a timeout and the item's options.
 * BuildSource copies these fields under the lock and calls BuildStreamSource, which expands
 * variables if asked, opens the stream on the device and lets the caller wrap it. Addresses may
 * carry a user name and password, so the summary and the errors raised while building go through
 * routines that leave them out.
 */
#include "Playlist/Items/StreamPlaylistItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

IAudioSourcePtr BuildStreamSource(IPlaybackDevice& iDevice, const IInstanceDataPtr& iInstance,
                                  const IPlaylistItemPtr& iItem, const QString& iURL, qint32 iTimeout,
                                  TPlaylistItemOptions iOptions,
                                  const std::function<IAudioSourcePtr(const IAudioSourcePtr&)>& iCarry) {
    // Values from outside become parts of the address, not new parts of it.
    const QString address = iOptions.Contains(TPlaylistItemOption::pioExpandVariables)
                                ? ExpandVariables(iURL, iInstance, iItem, QString(), iInstance->FakeNow(), 0,
                                                  TExpansionTarget::etURL)
                                : iURL;
    // The wrapping by iCarry is inside the try too, so its errors are also raised without the user
    // info. An empty iCarry returns the stream as it is.
    try {
        const IAudioSourcePtr stream = iDevice.BuildNetworkStreamSource(iItem, address, 0, iTimeout);
        return iCarry ? iCarry(stream) : stream;
    } catch (const Exception& error) {
        RaiseWithoutUserInfo(error, address);
    }
}

void TStreamPlaylistItem::AfterConstruction() {
    TCueablePlaylistItem::AfterConstruction();
    fTitle = Translate("Stream");
    fItemType = TPlaylistItemType::pitStream;
}

QString TStreamPlaylistItem::GetSummary() {
    return NameWithoutUserInfo(GetURL());
}

void TStreamPlaylistItem::DoConsistencyCheck(const IStringsPtr& ioProblems) {
    TCueablePlaylistItem::DoConsistencyCheck(ioProblems);
    if (fURL.isEmpty())
        ioProblems->Add(Translate("URL must not be empty."));
    if (fDuration == 0)
        ioProblems->Add(Translate("Duration should be greater than 0 seconds."));
}

IAudioSourcePtr TStreamPlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                 const IPlaybackDeviceListPtr&) {
    QString url;
    qint32 timeout = 0;
    TTimeValue duration = 0;
    TPlaylistItemOptions options;
    {
        // One lock for all four values gives a consistent set, and it is released before the
        // device is called, so building the source does not keep the item locked.
        TReadLocker lock(*this);
        url = fURL;
        timeout = fTimeout;
        duration = fDuration;
        options = fOptions;
    }
    IPlaybackDevice& device = TargetDevice(iDevice);
    const IPlaylistItemPtr self = SelfItem();
    // The lambda captures locals by reference, which holds because BuildStreamSource calls it
    // before returning and does not keep it.
    return BuildStreamSource(
        device, fInstance, self, url, timeout, options,
        [&](const IAudioSourcePtr& iStream) { return device.BuildSlaveSource(self, {iStream}, duration); });
}
