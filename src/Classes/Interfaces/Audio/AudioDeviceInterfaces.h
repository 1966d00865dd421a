#pragma once

#include "Classes/Interfaces/Audio/PlaybackDeviceCapability.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

#include <QString>

#include <vector>

class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;
class IFileData;
using IFileDataPtr = std::shared_ptr<IFileData>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IMultiPlaylist;
using IMultiPlaylistPtr = std::shared_ptr<IMultiPlaylist>;
class IMultiAudioSource;
using IMultiAudioSourcePtr = std::shared_ptr<IMultiAudioSource>;
class IRecordDevice;
using IRecordDevicePtr = std::shared_ptr<IRecordDevice>;

// A logical audio output or input of the instance's device lists, known by an identifier
// that stays the same from run to run ("NOAUDIO", and the forms of the audio modules),
// which the operator's slot assignments store.
class IAudioDevice : public virtual IInterface {
public:
    virtual QString GetID() = 0;
    virtual QString GetDisplayName() = 0;
    virtual QString GetSummary() = 0;
    // The kind of driver behind the device ("NOAUDIO" ...): a module that goes removes its
    // devices by it.
    virtual QString GetDeviceClass() = 0;
};
using IAudioDevicePtr = std::shared_ptr<IAudioDevice>;

// An output on which the audio engine builds the sources of items. Each build raises when
// the audio cannot be opened or decoded.
class IPlaybackDevice : public virtual IAudioDevice {
public:
    virtual TPlaybackDeviceCapabilities GetCapabilities() = 0;
    // A hold that keeps the device open while the caller keeps it (players open their
    // output ahead of playback). Never fails: a device that cannot open is logged and gives
    // a hold on nothing.
    virtual IInterfacePtr GetLocker() = 0;
    // A cueable source that decodes the named file or address on this device.
    virtual IAudioSourcePtr BuildFileSource(const IPlaylistItemPtr& iItem, const QString& iFilename) = 0;
    // The same, decoding from the file data.
    virtual IAudioSourcePtr BuildFileDataSource(const IPlaylistItemPtr& iItem, const IFileDataPtr& iData) = 0;
    // A source that plays the network stream at the URL. iTimeout: seconds without data
    // before the source reports "STREAMDATA_TIMEOUT" (once); -1 reports it as soon as
    // data runs short, 0 never.
    virtual IAudioSourcePtr BuildNetworkStreamSource(const IPlaylistItemPtr& iItem, const QString& iURL,
                                                     TTimeValue iDelay, int iTimeout) = 0;
    // A source that plays what the input records, iDelay seconds late; iTimeout as for a
    // network stream, counted while the input delivers nothing.
    virtual IAudioSourcePtr BuildRecordDeviceSource(const IPlaylistItemPtr& iItem,
                                                    const IRecordDevicePtr& iRecordDevice, TTimeValue iDelay,
                                                    int iTimeout) = 0;
    // A cueable source of exactly iDuration seconds on this device that starts, pauses,
    // stops and fades its slaves with itself: the source of items whose length is set
    // rather than read from their audio.
    virtual IAudioSourcePtr BuildSlaveSource(const IPlaylistItemPtr& iItem,
                                             const std::vector<IAudioSourcePtr>& iSlaves,
                                             TTimeValue iDuration) = 0;
    // One source of iItem that plays the entries of the multi-playlist that lie in
    // iRegions, each at its offset. iFailsafe: an entry that cannot be opened is left out
    // rather than failing the source.
    virtual IMultiAudioSourcePtr BuildMultiSource(const IPlaylistItemPtr& iItem,
                                                  const IMultiPlaylistPtr& iItems, const TByteSet& iRegions,
                                                  bool iFailsafe) = 0;
    // The same for every region at once; only on a device with pdcMultiRegion.
    virtual IMultiAudioSourcePtr BuildMultiRegionSource(const IPlaylistItemPtr& iItem,
                                                        const IMultiPlaylistPtr& iItems, bool iFailsafe) = 0;
    // The output is muted at the physical device.
    virtual bool IsMuted() = 0;
};
using IPlaybackDevicePtr = std::shared_ptr<IPlaybackDevice>;

// An input that the engine records from.
class IRecordDevice : public virtual IAudioDevice {};

// The one identifier, and device class, of the no-audio output and of the no-audio input:
// the devices that slots fall to when nothing real may play or record there.
inline const QString cNoAudioDeviceID = QStringLiteral("NOAUDIO");

// The device class of the streaming encoder's inputs and master stages: where the program
// goes to the stream and what the stream carries, never a default output or input (with
// no card present, slots fall to the no-audio devices, not into the stream).
inline const QString cEncoderDeviceClass = QStringLiteral("Encoder");
