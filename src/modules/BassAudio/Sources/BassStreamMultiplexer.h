#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Types.h"
#include "modules/BassAudio/Sources/BassCallbacks.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IMultiPlaylist;
using IMultiPlaylistPtr = std::shared_ptr<IMultiPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IStream;
using IStreamPtr = std::shared_ptr<IStream>;

// The messages that the multiplexer's syncs post to its owner's queue, with the channel's
// handle; the owner hands them to ProcessMessage.
inline const QString cMultiplexerStartSync = QStringLiteral("MULTIPLEXER_STARTSYNC");
inline const QString cMultiplexerStopSync = QStringLiteral("MULTIPLEXER_STOPSYNC");

// One entry of the layout as the multiplexer plays it. Times are seconds of the item's own
// audio, except Offset, which is on the common time line.
struct TMultiplexerItemInfo {
    IPlaylistItemPtr Item;
    TTimeValue Offset = 0;
    TTimeValue Duration = 0;
    TTimeValue CueIn = 0;
    TTimeValue FadeIn = 0;
    TTimeValue FadeOut = 0;
    TTimeValue CueOut = 0;
    // Where the item stops sounding (its fade end).
    TTimeValue PlayUntil = 0;
    IStreamPtr Stream;
    // Empty for items outside the played regions, which take time on the line but no sound.
    TSoundChannelPtr Channel;
    std::uint8_t Region = 0;
    int ChannelCount = 0;
    TSyncId StartSync = 0;
    TSyncId StopSync = 0;
    bool Playing = false;
    bool PlayingWhenPaused = false;
    QString PlaybackGUID;
    // The channel's frame at which the current play started.
    std::uint64_t PlaybackStartPos = 0;
};

// Plays the entries of a multi-playlist as one stream: every entry of the played regions is
// opened as a decoding channel and scheduled into one mixer stream, each at its place on the
// time line (a start delay), for its length (up to its fade end), routed to its region's
// channels and shaped by its volume envelope and fades. It tells its owner when each entry
// starts and stops sounding (for the play log). Owned by one object, whose lock it shares:
// every call and every message it is handed comes under that lock. Its syncs only post.
class TBassStreamMultiplexer {
public:
    using TItemStartedEvent =
        std::function<void(const IPlaylistItemPtr& iItem, std::uint8_t iRegion, const QString& iUniqueID)>;
    using TItemStoppedEvent = std::function<void(const IPlaylistItemPtr& iItem, std::uint8_t iRegion,
                                                 const QString& iUniqueID, double iDuration)>;

    // Opens the entries of iItems in iRegions into iMixer (whose stream the owner plays) and
    // schedules them from the programme's start. iCallbackInfo names the owner's queue.
    // "Playlist must not be empty." for no entries; "Cannot handle item "%s": %s" for an entry
    // that cannot be opened, except that with iFailsafe a file the decoder refuses is logged
    // and plays as silence of its length.
    TBassStreamMultiplexer(IInstanceDataPtr iInstance, IBassMixerPtr iMixer, const IMultiPlaylistPtr& iItems,
                           const TByteSet& iRegions, bool iFailsafe, TBassCallbackInfoPtr iCallbackInfo);
    // Closes the play log entries of the entries still sounding.
    ~TBassStreamMultiplexer();
    TBassStreamMultiplexer(const TBassStreamMultiplexer&) = delete;
    TBassStreamMultiplexer& operator=(const TBassStreamMultiplexer&) = delete;

    void SetOnItemStarted(TItemStartedEvent iValue) { fOnItemStarted = std::move(iValue); }
    void SetOnItemStopped(TItemStoppedEvent iValue) { fOnItemStopped = std::move(iValue); }

    // Takes over the offsets and cue positions of the same items from iPlaylist.
    void SyncInfo(const IMultiPlaylistPtr& iPlaylist);
    // Schedules every entry anew so that the mixer stream, from its next frame, plays the time
    // line from iNewStartPos.
    void ResetAllChannels(TTimeValue iNewStartPos);
    // The entries sounding at a pause are told stopped, and started again when play resumes.
    void PlaybackStarted();
    void PlaybackPaused();
    // Handles what the syncs posted; false for other messages.
    bool ProcessMessage(const IBaseMessagePtr& iMessage);

    int GetItemCount() const { return int(fInfo.size()); }
    TMultiplexerItemInfo GetItemInfo(int iIndex) const { return fInfo.at(std::size_t(iIndex)); }
    // The latest end of the entries on the time line.
    TTimeValue GetDuration() const { return fDuration; }
    // Where the programme starts: the earliest Offset + CueIn.
    TTimeValue GetMinCueIn() const { return fMinCueIn; }
    // The time-line position at which the mixer stream stood at StartChannelPos.
    TTimeValue GetStartPosition() const { return fStartPosTV; }
    std::uint64_t GetStartChannelPos() const { return fStartChannelPos; }

private:
    void OpenItem(TMultiplexerItemInfo& ioInfo, bool iFailsafe);
    void ScheduleItem(TMultiplexerItemInfo& ioInfo);
    void ApplyItemEnvelope(TMultiplexerItemInfo& ioInfo);
    void MarkItemStarted(TMultiplexerItemInfo& ioInfo);
    void MarkItemStopped(TMultiplexerItemInfo& ioInfo);
    TMultiplexerItemInfo* FindChannel(TSoundHandle iHandle);
    std::uint64_t MixerFrames(double iSeconds) const;

    const IInstanceDataPtr fInstance;
    const IBassMixerPtr fMixer;
    const TMixerStreamPtr fMixerChannel;
    const TByteSet fRegions;
    const TBassCallbackInfoPtr fCallbackInfo;
    const bool fSplitRegions;
    std::vector<TMultiplexerItemInfo> fInfo;
    TTimeValue fMinCueIn = 0;
    TTimeValue fDuration = 0;
    TTimeValue fStartPosTV = 0;
    std::uint64_t fStartChannelPos = 0;
    bool fPaused = false;
    TItemStartedEvent fOnItemStarted;
    TItemStoppedEvent fOnItemStopped;
};
