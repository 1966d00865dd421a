#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "modules/BassAudio/Mixing/MixerMatrix.h"
#include "modules/BassAudio/Sources/BassCueableSource.h"
#include "modules/BassAudio/Sources/BassStreamMultiplexer.h"

#include <memory>

// The source of a container item on a mixer output: the entries of its layout play through a
// multiplexer into a mixer stream of the source's own, which joins the output's mixer while
// the source plays. Position 0 is the start of the programme (the earliest cue-in); each
// inner entry that sounds gets play log entries of its own, and the title of the entry that
// started last is the source's dynamic title.
class TBassMultiAudioSource : public TBaseBassCueableSource, public virtual IMultiAudioSource {
    ONDALIS_OBJECT(TBassMultiAudioSource, TBaseBassCueableSource)
public:
    // The entries of iItems in iRegions on region iSpeakers of iMixer. Raises what the
    // multiplexer raises for the entries.
    TBassMultiAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                          const IMultiPlaylistPtr& iItems, const TByteSet& iRegions, IBassMixerPtr iMixer,
                          int iSpeakers, bool iFailsafe);

    TAudioSourceCapabilities GetCapabilities() override;
    bool GetIsPlaying() override;

    TTimeValue GetMinCueIn() override;
    TTimeValue FindPreviousOffset(TTimeValue iFrom, TTimeValue iBefore) override;
    TTimeValue FindNextOffset(TTimeValue iFrom, TTimeValue iBefore) override;
    TTimeValue GetItemOffset(int iIndex) override;
    void SyncPlaylist(const IMultiPlaylistPtr& iPlaylist) override;

protected:
    void PrepareChannel() override;
    TMixerStreamPtr MixerChannel() override { return fDeviceMixer->GetChannel(); }
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    void DoReset(bool iHookMode) override;
    TTimeValue DoGetDuration() override;
    TTimeValue DoGetPosition() override;
    void DoSetPosition(TTimeValue iValue) override;
    QString DoGetDynamicTitle() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void BeforeDestruction() override;

private:
    // Under the update lock: the schedule from iPosition on the programme (0: its start), the
    // cue markers and cue data counted from there.
    void Restart(TTimeValue iPosition);
    void ItemStarted(const IPlaylistItemPtr& iItem, std::uint8_t iRegion, const QString& iUniqueID);
    void ItemStopped(const IPlaylistItemPtr& iItem, std::uint8_t iRegion, const QString& iUniqueID,
                     double iDuration);
    bool LogsInner(const IPlaylistItemPtr& iItem);

    IBassMixerPtr fDeviceMixer;
    const int fSpeakers;
    TMixerStreamPtr fMixerStream;
    IBassMixerPtr fChannelMixer;
    std::unique_ptr<TBassStreamMultiplexer> fMultiplexer;
    IPlaylistItemPtr fLastStartedItem;
    bool fPluggedIn = false;
    // 0, msfDownmix or msfMatrix (with fMatrix): how the stream joins the output's mixer.
    std::uint32_t fMatrixFlags = 0;
    TFloatArray fMatrix;
};
