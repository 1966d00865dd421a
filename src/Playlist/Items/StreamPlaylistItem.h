#pragma once

#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

#include <functional>

// A network stream played for the item's duration: a stream has no end of its own, so
// the user sets the length and the item is cued, faded and timed like a file of it.
class TStreamPlaylistItem : public TCueablePlaylistItem, public virtual IStreamPlaylistItem {
    ONDALIS_OBJECT(TStreamPlaylistItem, TCueablePlaylistItem, ClassIDAttribute("Stream"),
                   ClassDescriptionAttribute("Stream"))
    ONDALIS_PERSISTENT_FIELDS(TStreamPlaylistItem,
                              PersistentInteger(&TStreamPlaylistItem::fTimeout, "Timeout", 10),
                              PersistentString(&TStreamPlaylistItem::fURL, "URL"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override {
        return TCueablePlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration};
    }
    // The URL, without the user information it may carry.
    QString GetSummary() override;
    QString GetURL() override { return GetLocked(fURL); }
    void SetURL(const QString& iValue) override { SetLocked(fURL, iValue); }
    // Seconds in which a lost connection may come back; 0: keep trying.
    qint32 GetTimeout() override { return GetLocked(fTimeout); }
    void SetTimeout(qint32 iValue) override { SetLocked(fTimeout, iValue); }
    // The stream, carried by a source of exactly the item's duration, whatever the stream does.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;

protected:
    void AfterConstruction() override;
    void DoConsistencyCheck(const IStringsPtr& ioProblems) override;

    qint32 fTimeout = 10;
    QString fURL;
};

// The device's source of the item's stream, at its URL with the variables expanded at the
// instance's time when the item's options say so; iCarry, when given, makes the result of
// it. An error that names the address names it without its user information.
IAudioSourcePtr BuildStreamSource(IPlaybackDevice& iDevice, const IInstanceDataPtr& iInstance,
                                  const IPlaylistItemPtr& iItem, const QString& iURL, qint32 iTimeout,
                                  TPlaylistItemOptions iOptions,
                                  const std::function<IAudioSourcePtr(const IAudioSourcePtr&)>& iCarry = {});
