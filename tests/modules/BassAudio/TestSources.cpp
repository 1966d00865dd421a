/*
 * Supplies the source tests with audio that identifies itself: IndexWav writes each frame's number
 * into its two samples, and FrameIndex reads it back from rendered output. The fixture puts a
 * driven no-audio device under the manager, builds sources on that device's mixer and renders on
 * demand.
 */
#include "TestSources.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Platform/Sound/Sinks/WavHeader.h"

#include <algorithm>
#include <cmath>

// ---- sources -----------------------------------------------------------------------------

TSyncId TInspectedMixSource::MarkerSync(TCuePositionType iType) {
    // Read under the source's own lock, since the sync table can change while the source plays.
    TReadLocker lock(*this);
    return fMarkerSyncInfo[std::size_t(iType)].MarkerSync;
}

TSyncId TInspectedMixSource::LoopSync(TCuePositionType iType) {
    TReadLocker lock(*this);
    return fMarkerSyncInfo[std::size_t(iType)].LoopSync;
}

std::uint32_t TTestStreamData::GetData(void* iBuffer, std::uint32_t iCount) {
    auto* samples = static_cast<float*>(iBuffer);
    // iCount is in bytes: 4096 bytes take 1024 samples. The whole count is returned, so this
    // stream never reads short.
    std::fill(samples, samples + iCount / sizeof(float), 0.5f);
    return iCount;
}

// ---- audio -------------------------------------------------------------------------------

QByteArray IndexWav(int iFrames, int iSampleRate) {
    std::vector<int16_t> samples;
    samples.reserve(std::size_t(iFrames) * 2);
    for (int n = 0; n < iFrames; ++n) {
        // A 16-bit sample ends at 32767, so the number is split over both channels: frame 40000
        // has 7232 on the left and 1 on the right.
        samples.push_back(int16_t(n % 32768));
        samples.push_back(int16_t(n / 32768));
    }
    const auto bytes = std::uint64_t(samples.size() * sizeof(int16_t));
    QByteArray wav = TWavHeader::Build(false, 2, iSampleRate, bytes);
    wav.append(reinterpret_cast<const char*>(samples.data()), qsizetype(bytes));
    return wav;
}

IFileDataPtr IndexWavData(int iFrames) {
    const QByteArray wav = IndexWav(iFrames);
    auto data = std::make_shared<TMemoryFileData>();
    data->Append(wav.constData(), int(wav.size()));
    return data;
}

long long FrameIndex(const std::vector<float>& iOutput, std::size_t iFrame) {
    // Works only on output at unchanged level with nothing mixed in. Rounding takes off float
    // error: 7232 and 1 give 7232 + 32768 = 40000.
    const long long low = std::lround(double(iOutput.at(2 * iFrame)) * 32768.0);
    const long long high = std::lround(double(iOutput.at(2 * iFrame + 1)) * 32768.0);
    return low + 32768 * high;
}

// ---- the fixture -------------------------------------------------------------------------

void PlayingSourceFixture::SetUp() {
    SourceFixture::SetUp();
    fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
    fManager->SetNoPlaybackDevice(fAudio->Device());
}

void PlayingSourceFixture::TearDown() {
    // The driven device goes while the instance it was made with is still up.
    fAudio.reset();
    SourceFixture::TearDown();
}

std::shared_ptr<TInspectedMixSource> PlayingSourceFixture::NewSource(const IPlaylistItemPtr& iItem,
                                                                     const TSourceInput& iInput) {
    const IBassMixerPtr mixer = fAudio->Device()->GetMixer(0);
    auto source =
        iInput.Kind == TSourceInput::TKind::skFileData
            ? CreateObject<TInspectedMixSource>(fInstance, iItem, cNoAudioDeviceID, iInput.Data, mixer)
            : CreateObject<TInspectedMixSource>(fInstance, iItem, cNoAudioDeviceID, iInput.Location, mixer);
    Observe(source);
    return source;
}

void PlayingSourceFixture::Render(std::size_t iFrames) {
    fAudio->Render(iFrames, &fOutput);
    Settle();
}
