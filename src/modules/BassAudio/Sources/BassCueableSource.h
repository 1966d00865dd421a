#pragma once

#include "Classes/FileData/FileData.h"
#include "modules/BassAudio/Sources/BassSource.h"

#include <array>

// A seekable channel whose cue positions become syncs: the item's hook fade, hook out, start
// next, fade out and cue out are announced as "AUDIOSOURCE_MARKER" at their exact frame,
// the loop markers loop while asoLoop is set, the fade-in marker shapes a fade from the
// cue-in, and cue mode plays a short window over and over. Only positions that moved are
// made again.
class TBaseBassCueableSource : public TBaseBassSource {
    ONDALIS_OBJECT(TBaseBassCueableSource, TBaseBassSource)
public:
    TBaseBassCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID);

    TAudioSourceCapabilities GetCapabilities() override {
        return {TAudioSourceCapability::ascCueable, TAudioSourceCapability::ascCueMode,
                TAudioSourceCapability::ascLoop};
    }
    void CueModeOn(TTimeValue iPosition) override;
    void CueModeOff() override;
    // Seconds subtracted from the marker positions.
    void SetCueOffset(double iValue);
    std::uint64_t GetCueModePosition();

protected:
    // The syncs made for one cue position type.
    struct TMarkerSyncInfo {
        TCuePositionType Type = TCuePositionType::ptCueIn;
        TSyncId MarkerSync = 0;
        TSyncId LoopSync = 0;
        TSyncId FadeSync = 0;
        // Seconds: the position the syncs were made for.
        double Position = 0;
    };

    // Opening the channel, for the constructors of subclasses: a local file, a network
    // address (with the audio settings' time-outs), or the item's file data. A failure
    // leaves fChannel empty for PrepareChannel to raise, and is logged.
    void OpenFileChannel(const QString& iFilename, std::uint32_t iFlags);
    void OpenURLChannel(const QString& iURL, std::uint32_t iFlags);
    void OpenFileDataChannel(const IFileDataPtr& iData, const QString& iName, std::uint32_t iFlags);

    void PrepareChannel() override;
    void RefreshChannelBuffer() override;
    void DoSetOptions(TAudioSourceOptions iValue) override;
    TTimeValue DoGetDuration() override;
    TTimeValue DoGetPosition() override;
    void DoSetPosition(TTimeValue iValue) override;
    void DoSetVolumeEnvelope(const IEnvelopePtr& iValue) override;
    void DoCuePositionsChanged() override;
    // An end for want of data is logged with its reason: the channel's failure, or an end
    // well before the length the file tells.
    void DoEOF() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

    double FramesToSeconds(std::uint64_t iFrames) const;
    std::uint64_t SecondsToFrames(double iSeconds) const;

    bool fCueMode = false;
    std::uint64_t fCueModePosition = 0;
    TSyncId fCueModeSync = 0;
    TSyncId fEOFLoopSync = 0;
    IStreamPtr fStream;
    TDspId fVolumeEnvelopeFX = 0;
    TDspId fFadeInEnvelopeFX = 0;
    TCuePositions fLastCuePositions{};
    double fCueOffset = 0;
    double fLastCueOffset = 0;
    std::array<TMarkerSyncInfo, cCuePositionTypeCount> fMarkerSyncInfo;

private:
    void ApplyFadeIn(const TCuePositions& iPositions);
};
