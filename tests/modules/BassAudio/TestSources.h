#pragma once

#include "modules/BassAudio/BassCueableSource.h"
#include "modules/BassAudio/BassStreamDataSource.h"
#include "Platform/Sound/MixerStream.h"
#include "Platform/Sound/NullDevice.h"
#include "SourceFixtures.h"

// What the test source opens.
struct TSourceInput {
    enum class TKind { skFile, skURL, skFileData } Kind = TKind::skFileData;
    QString Location;
    IFileDataPtr Data;
};

// The smallest cueable source that plays: a decoding channel over the item's audio,
// plugged into a mixer stream while it plays (the mixer playback devices' sources replace
// it). It shows the syncs it holds for each cue position.
class TTestMixSource : public TBaseBassCueableSource {
    ONDALIS_OBJECT(TTestMixSource, TBaseBassCueableSource)
public:
    TTestMixSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, const TSourceInput& iInput,
                   TMixerStreamPtr iMixer);

    TSyncId MarkerSync(TCuePositionType iType);
    TSyncId LoopSync(TCuePositionType iType);
    IBassCueDataPtr BassCueData() { return fBassCueData; }

protected:
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    TMixerStreamPtr MixerChannel() override { return fMixer; }
    void BeforeDestruction() override;

private:
    void Unplug();
    const TMixerStreamPtr fMixer;
    bool fPluggedIn = false;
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
    QString GetDynamicTitle() override { return QStringLiteral("Now playing"); }
    void ResetTimeout() override { ++fResets; }
    std::atomic<int> fResets{0};
};

// The smallest stream data source that plays: a stream of the data, in the mixer from its
// creation on.
class TTestStreamDataSource : public TBaseBassStreamDataSource {
    ONDALIS_OBJECT(TTestStreamDataSource, TBaseBassStreamDataSource)
public:
    TTestStreamDataSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, IBassStreamDataPtr iStreamData,
                          TTimeValue iDelay, TMixerStreamPtr iMixer);
    int fPlugIns = 0;
    int fUnplugs = 0;

protected:
    void DoPlugIn() override { ++fPlugIns; }
    void DoUnplug() override { ++fUnplugs; }
    void BeforeDestruction() override;

private:
    const TMixerStreamPtr fMixer;
};

// A 16-bit stereo WAV whose frame n carries n: the left sample n mod 32768, the right n div
// 32768, so that each rendered frame tells which frame of the file it is.
QByteArray IndexWav(int iFrames, int iSampleRate = 44100);
IFileDataPtr IndexWavData(int iFrames);
// The file frame that rendered frame iFrame of iOutput (stereo) carries; -1 for silence.
long long FrameIndex(const std::vector<float>& iOutput, std::size_t iFrame);

// Sources that play on a driven null output.
class PlayingSourceFixture : public SourceFixture {
protected:
    std::shared_ptr<TTestMixSource> NewSource(const IPlaylistItemPtr& iItem, const TSourceInput& iInput);
    std::shared_ptr<TTestMixSource> NewSource(const IPlaylistItemPtr& iItem, int iFrames = 4 * 44100) {
        return NewSource(
            iItem, {TSourceInput::TKind::skFileData, QStringLiteral("index.wav"), IndexWavData(iFrames)});
    }
    // Renders iFrames frames of the output and returns once the source has turned the syncs
    // that fired into its messages and these have reached the observer.
    void Render(std::size_t iFrames);

    TNullDevicePtr fDevice = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    std::vector<float> fOutput;
};
