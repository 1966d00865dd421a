#include "TestSources.h"

#include "Classes/FileData/MemoryFileData.h"
#include "modules/BassAudio/BassFileProcs.h"
#include "Platform/Sound/PushStream.h"
#include "Platform/Sound/WavHeader.h"

#include <algorithm>
#include <cmath>

// ---- sources -----------------------------------------------------------------------------

TTestMixSource::TTestMixSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, const TSourceInput& iInput,
                               TMixerStreamPtr iMixer)
    : TBaseBassCueableSource(std::move(iInstance), std::move(iItem), cTestDevice), fMixer(std::move(iMixer)) {
    fMixed = true;
    switch (iInput.Kind) {
    case TSourceInput::TKind::skFile:
        OpenFileChannel(iInput.Location, 0);
        break;
    case TSourceInput::TKind::skURL:
        OpenURLChannel(iInput.Location, 0);
        break;
    case TSourceInput::TKind::skFileData:
        OpenFileDataChannel(iInput.Data, iInput.Location, 0);
        break;
    }
}

TSyncId TTestMixSource::MarkerSync(TCuePositionType iType) {
    TReadLocker lock(*this);
    return fMarkerSyncInfo[std::size_t(iType)].MarkerSync;
}

TSyncId TTestMixSource::LoopSync(TCuePositionType iType) {
    TReadLocker lock(*this);
    return fMarkerSyncInfo[std::size_t(iType)].LoopSync;
}

void TTestMixSource::DoStart() {
    TBaseBassCueableSource::DoStart();
    if (fPluggedIn)
        return;
    fMixer->AddSource(fChannel, 0);
    fPluggedIn = true;
}

void TTestMixSource::Unplug() {
    if (!fPluggedIn)
        return;
    fMixer->RemoveSource(fChannel);
    fPluggedIn = false;
}

void TTestMixSource::DoPause() {
    Unplug();
    TBaseBassCueableSource::DoPause();
}

void TTestMixSource::DoStop() {
    Unplug();
    TBaseBassCueableSource::DoStop();
}

void TTestMixSource::BeforeDestruction() {
    {
        TUpdateLocker lock(*this);
        Unplug();
    }
    TBaseBassCueableSource::BeforeDestruction();
}

std::uint32_t TTestStreamData::GetData(void* iBuffer, std::uint32_t iCount) {
    auto* samples = static_cast<float*>(iBuffer);
    std::fill(samples, samples + iCount / sizeof(float), 0.5f);
    return iCount;
}

TTestStreamDataSource::TTestStreamDataSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                             IBassStreamDataPtr iStreamData, TTimeValue iDelay,
                                             TMixerStreamPtr iMixer)
    : TBaseBassStreamDataSource(std::move(iInstance), std::move(iItem), cTestDevice, iStreamData, iDelay),
      fMixer(std::move(iMixer)) {
    fMixed = true;
    const TStreamProc pull = StreamDataProc(iStreamData);
    fChannel = TProcStream::Create(iStreamData->GetSamplerate(), iStreamData->GetChannelCount(), pull);
    fMixer->AddSource(fChannel, 0);
}

void TTestStreamDataSource::BeforeDestruction() {
    const TSoundChannelPtr channel = fChannel;
    TBaseBassStreamDataSource::BeforeDestruction();
    fMixer->RemoveSource(channel);
}

// ---- audio -------------------------------------------------------------------------------

QByteArray IndexWav(int iFrames, int iSampleRate) {
    std::vector<int16_t> samples;
    samples.reserve(std::size_t(iFrames) * 2);
    for (int n = 0; n < iFrames; ++n) {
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
    const long long low = std::lround(double(iOutput.at(2 * iFrame)) * 32768.0);
    const long long high = std::lround(double(iOutput.at(2 * iFrame + 1)) * 32768.0);
    return low + 32768 * high;
}

// ---- the fixture -------------------------------------------------------------------------

std::shared_ptr<TTestMixSource> PlayingSourceFixture::NewSource(const IPlaylistItemPtr& iItem,
                                                                const TSourceInput& iInput) {
    auto source = CreateObject<TTestMixSource>(fInstance, iItem, iInput, fDevice->Mixer());
    Observe(source);
    return source;
}

void PlayingSourceFixture::Render(std::size_t iFrames) {
    fDevice->Render(iFrames, &fOutput);
    Settle();
}
