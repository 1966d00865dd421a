#pragma once

#include "modules/BassAudio/Sources/BassMixCueableSource.h"
#include "modules/BassAudio/StreamData/BassStreamDataInterfaces.h"
#include "SourceFixtures.h"

#include <memory>
#include <mutex>

// What the test source opens.
struct TSourceInput {
    enum class TKind { skFile, skURL, skFileData } Kind = TKind::skFileData;
    QString Location;
    IFileDataPtr Data;
};

// The mix source with the syncs it holds for each cue position shown.
class TInspectedMixSource : public TBassMixCueableSource {
    ONDALIS_OBJECT(TInspectedMixSource, TBassMixCueableSource)
public:
    using TBassMixCueableSource::TBassMixCueableSource;

    TSyncId MarkerSync(TCuePositionType iType);
    TSyncId LoopSync(TCuePositionType iType);
    IBassCueDataPtr BassCueData() { return fBassCueData; }
};

// Stream data for the tests: what the test pushes, announced as a provider would.
class TTestStreamData : public TUpdateObject, public virtual IBassStreamData {
    ONDALIS_OBJECT(TTestStreamData, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    int GetSamplerate() override { return 44100; }
    int GetChannelCount() override { return 2; }
    TSampleFormat GetSampleFormat() override { return TSampleFormat::sfFloat; }
    std::uint32_t GetDataAvailable() override { return 0; }
    // A steady level of 0.5 on every sample.
    std::uint32_t GetData(void* iBuffer, std::uint32_t iCount) override;
    bool HasDynamicTitle() override { return true; }
    QString GetDynamicTitle() override {
        std::lock_guard lock(fTitleLock);
        return fTitle;
    }
    void ResetTimeout() override { ++fResets; }
    // The stream's title changes to iTitle, as its reader announces.
    void SendTitle(const QString& iTitle) {
        {
            std::lock_guard lock(fTitleLock);
            fTitle = iTitle;
        }
        SendMessageWithData(cStreamDataSongTitle, {iTitle});
    }
    std::atomic<int> fResets{0};

private:
    std::mutex fTitleLock;
    QString fTitle = QStringLiteral("Now playing");
};

// A 16-bit stereo WAV whose frame n carries n: the left sample n mod 32768, the right n div
// 32768, so that each rendered frame tells which frame of the file it is.
QByteArray IndexWav(int iFrames, int iSampleRate = 44100);
IFileDataPtr IndexWavData(int iFrames);
// The file frame that rendered frame iFrame of iOutput (stereo) carries; -1 for silence.
long long FrameIndex(const std::vector<float>& iOutput, std::size_t iFrame);

// Sources that play on the driven "NOAUDIO" output.
class PlayingSourceFixture : public SourceFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<TInspectedMixSource> NewSource(const IPlaylistItemPtr& iItem, const TSourceInput& iInput);
    std::shared_ptr<TInspectedMixSource> NewSource(const IPlaylistItemPtr& iItem, int iFrames = 4 * 44100) {
        return NewSource(
            iItem, {TSourceInput::TKind::skFileData, QStringLiteral("index.wav"), IndexWavData(iFrames)});
    }
    // Renders iFrames frames of the output and returns once the source has turned the syncs
    // that fired into its messages and these have reached the observer.
    void Render(std::size_t iFrames);

    // The no-audio mixer, which the output's range and the sources' views play into.
    IBassMixerPtr TopMixer() { return fAudio->Mixer()->GetMixer(0); }

    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::vector<float> fOutput;
};
