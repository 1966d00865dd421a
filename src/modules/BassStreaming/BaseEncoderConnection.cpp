/*
 * Connects to a master mixer, shapes its signal for one destination and keeps the state, listener
 * count and settings that go with it. SetEncoderStream builds the split, the mixer, the matrix,
 * the sound processing and the playback in that order, and Detach takes them down again.
 * UpdateMatrix runs on attaching and whenever the regions change, so a new choice acts on a
 * running signal. Activation is separate from attaching: DoActivate and DoDeactivate only move the
 * state and call the subclass's DoStart and DoStop.
 */
#include "modules/BassStreaming/BaseEncoderConnection.h"

#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassStreaming/EncoderSubmix.h"
#include "Platform/Sound/Render/ChannelMatrix.h"

#include <algorithm>

namespace {

const QString cCustomCaptionKey = QStringLiteral("CustomCaption");
const QString cRegionsKey = QStringLiteral("Regions");
// Has to name the same set as CommonRegionOnly: DoGetConfig leaves that set out, and DoSetConfig
// reads a missing key as this text.
const QString cRegionsDefault = QStringLiteral("0");
const QString cDSPPluginPrefix = QStringLiteral("DSPPlugin");

TByteSet CommonRegionOnly() {
    TByteSet regions;
    regions.set(0);
    return regions;
}

} // namespace

TBaseEncoderConnection::TBaseEncoderConnection(const IInstanceDataPtr& iInstance)
    : TConfigObject(iInstance), fRegions(CommonRegionOnly()) {
    const auto chain = CreateObject<TBassStreamDSPPluginList>(iInstance);
    // The chain and the connection are guarded by one mutex.
    chain->SetSharedLock(CurrentMutex());
    chain->SetActive(IsPlayoutInstance(iInstance));
    fDSPPlugins = chain;
    // Without the audio settings (no audio module) the signal is not pulled at all.
    try {
        // On failure fPlaybackMixer stays null, which attaching and detaching both test for.
        if (const IBassMixerPlaybackDevicePtr device = GetBassManager(iInstance)->GetNoPlaybackDevice())
            fPlaybackMixer = device->GetMixer(0);
    } catch (const Exception&) {
    }
}

QString TBaseEncoderConnection::ClassTypeDescription(const TInstanceObjectClass&) {
    return QStringLiteral("Encoder connection");
}

IBassMixerPtr TBaseEncoderConnection::GetEncoderStream() {
    return GetLocked(fEncoderStream);
}

void TBaseEncoderConnection::SetEncoderStream(const IBassMixerPtr& iValue) {
    TUpdateLocker lock(*this);
    // Setting the same mixer again must not interrupt a running signal by rebuilding it.
    if (iValue == fEncoderStream)
        return;
    Detach();
    fEncoderStream = iValue;
    if (!fEncoderStream)
        return;
    fSplitter = SplitOfMixer(fEncoderStream, true);
    const int regions = std::max(1, fEncoderStream->GetRegionCount());
    // The master's channel count covers all its regions: 6 channels in 3 regions give 2 here
    // unless a count is forced. The lower limits of 1 guard against a division by zero and a mixer
    // without channels.
    fEffectiveChannelCount = fForcedChannelCount >= 1
                                 ? fForcedChannelCount
                                 : std::max(1, fEncoderStream->GetChannelCount() / regions);
    // Non-stop: whoever encodes the signal gets a continuous stream, silence included.
    fDownmix = TMixerStream::Create(fEncoderStream->GetSamplerate(), fEffectiveChannelCount, mfNonStop);
    // The splitter has to be a source of the mixer before UpdateMatrix, which sets the matrix for
    // that source.
    fDownmix->AddSource(fSplitter, msfMatrix);
    UpdateMatrix();
    fDSPPlugins->Attach(fDownmix);
    // Muted before the playback mixer gets it, so that nothing is heard in between.
    if (fMuteChannel)
        fDownmix->SetAttribute(TSoundAttribute::saVolume, 0.0f);
    if (fPlaybackMixer)
        fPlaybackMixer->GetChannel()->AddSource(fDownmix, msfDownmix);
}

void TBaseEncoderConnection::Detach() {
    // The splitter marks the attached state, so a second call does nothing. fEncoderStream is left
    // to the caller to replace or clear.
    if (!fSplitter)
        return;
    if (fDSPPlugins)
        fDSPPlugins->Detach();
    // Must still be the mixer that was used on attaching, and must come before fDownmix is
    // released, since the source is removed by that pointer.
    if (fPlaybackMixer)
        fPlaybackMixer->GetChannel()->RemoveSource(fDownmix);
    fDownmix.reset();
    fSplitter.reset();
}

void TBaseEncoderConnection::UpdateMatrix() {
    // Regions set while detached are only stored; SetEncoderStream applies them later.
    if (!fSplitter || !fEncoderStream)
        return;
    const int regionCount = std::max(1, fEncoderStream->GetRegionCount());
    const auto channels = std::size_t(fEncoderStream->GetChannelCount() / regionCount);
    const auto columns = std::size_t(regionCount) * channels;
    const auto rows = std::size_t(fEffectiveChannelCount);
    // How one region's channels fold into the connection's channels, stored row by row; it is the
    // same for every region.
    const std::vector<float> fold = TChannelMatrix::Build(int(channels), int(rows));
    std::vector<float> matrix(rows * columns, 0.0f);
    // Region numbers beyond the master's count are ignored. Regions not chosen keep their zeros,
    // so with none chosen the signal is silence.
    for (std::size_t region = 0; region < std::size_t(regionCount) && region < fRegions.size(); ++region) {
        if (!fRegions.test(region))
            continue;
        // Copies the fold into the region's columns. With 2 regions of 2 channels there are 4
        // columns: region 1, row 1, channel 0 lands at 1*4 + 1*2 + 0 = 6 and takes fold[2].
        // Several chosen regions are added together without scaling.
        for (std::size_t row = 0; row < rows; ++row)
            for (std::size_t channel = 0; channel < channels; ++channel)
                matrix[row * columns + region * channels + channel] = fold[row * channels + channel];
    }
    fDownmix->SetMatrix(fSplitter, matrix);
}

std::vector<float> TBaseEncoderConnection::GetMatrix() {
    TReadLocker lock(*this);
    return fDownmix ? fDownmix->Matrix(fSplitter) : std::vector<float>();
}

QString TBaseEncoderConnection::GetCustomCaption() {
    return GetLocked(fCustomCaption);
}

void TBaseEncoderConnection::SetCustomCaption(const QString& iValue) {
    SetLockedWithDetails(fCustomCaption, iValue, cdEncoderConnectionSettings);
}

TByteSet TBaseEncoderConnection::GetRegions() {
    return GetLocked(fRegions);
}

void TBaseEncoderConnection::SetRegions(const TByteSet& iValue) {
    TUpdateLocker lock(*this);
    if (fRegions == iValue)
        return;
    fRegions = iValue;
    UpdateMatrix();
    fChanged |= cdEncoderConnectionSettings;
}

IBassDSPPluginListPtr TBaseEncoderConnection::GetDSPPlugins() {
    return GetLocked(fDSPPlugins);
}

TEncoderConnectionState TBaseEncoderConnection::GetState() {
    return GetLocked(fState);
}

int TBaseEncoderConnection::GetListeners() {
    return GetLocked(fListeners);
}

void TBaseEncoderConnection::SetState(TEncoderConnectionState iValue) {
    SetLockedWithDetails(fState, iValue, cdEncoderConnectionState);
}

void TBaseEncoderConnection::SetListenerCount(int iValue) {
    SetLockedWithDetails(fListeners, iValue, cdEncoderConnectionListeners);
}

void TBaseEncoderConnection::ItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) {
    TUpdateLocker lock(*this);
    // Items of regions this connection does not carry never reach the subclass.
    if (fRegions.test(iRegion))
        DoItemStarted(iItem, iRegion);
}

QString TBaseEncoderConnection::GetCaption() {
    const QString custom = GetCustomCaption();
    return custom.isEmpty() ? TConfigObject::GetCaption() : custom;
}

void TBaseEncoderConnection::DoActivate() {
    if (fState != TEncoderConnectionState::ecsDisconnected)
        return;
    // Set before DoStart, so that a state the subclass sets while starting is not overwritten.
    SetState(TEncoderConnectionState::ecsConnecting);
    DoStart();
}

void TBaseEncoderConnection::DoDeactivate() {
    if (fState == TEncoderConnectionState::ecsDisconnected)
        return;
    // The reverse order of activation: whatever state DoStop leaves, the connection ends as
    // disconnected with no listeners.
    DoStop();
    SetState(TEncoderConnectionState::ecsDisconnected);
    SetListenerCount(0);
}

void TBaseEncoderConnection::DoGetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoGetConfig(iValues);
    iValues->WriteString(cCustomCaptionKey, fCustomCaption);
    if (fRegions != CommonRegionOnly())
        iValues->WriteString(cRegionsKey, ByteSetToText(fRegions));
    iValues->WriteSubSection(cDSPPluginPrefix, fDSPPlugins->GetConfig());
}

void TBaseEncoderConnection::DoSetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoSetConfig(iValues);
    // A missing caption keeps the current one, whereas missing regions fall back to region 0.
    fCustomCaption = iValues->ReadString(cCustomCaptionKey, fCustomCaption);
    // Goes through SetRegions so that an attached connection gets its new matrix at once.
    SetRegions(TextToByteSet(iValues->ReadString(cRegionsKey, cRegionsDefault), ByteSetRange(0, 255)));
    fDSPPlugins->SetConfig(iValues->ReadSubSection(cDSPPluginPrefix));
}

void TBaseEncoderConnection::BeforeDestruction() {
    TConfigObject::BeforeDestruction();
    TUpdateLocker lock(*this);
    // Comes first because it still needs the chain, to take it off the signal, and it removes the
    // signal from the playback mixer, which outlives this connection's use of it.
    Detach();
    fDSPPlugins.reset();
    fEncoderStream.reset();
}
