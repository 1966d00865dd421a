/*
 * Supplies float frames to the channel renderer from two kinds of source: a ring that a producer
 * thread fills, and a procedure called during the render pass. Both meet the renderer in Produce,
 * which may return fewer frames than asked; SourceEnded then tells an end from a mere shortage.
 */
#include "Platform/Sound/Render/PushStream.h"

TPushStreamPtr TPushStream::Create(int iSampleRate, int iChannels, double iBufferSeconds, TPcmFormat iFormat) {
    return TPushStreamPtr(new TPushStream(iSampleRate, iChannels, iBufferSeconds, iFormat));
}

// The ring is sized in samples, for at least 64 frames: 2.0 seconds at 48000 Hz in stereo ask for
// 96000 * 2 = 192000.
TPushStream::TPushStream(int iSampleRate, int iChannels, double iBufferSeconds, TPcmFormat iFormat)
    : TSoundChannel(TChannelInfo{iSampleRate, iChannels, iFormat == TPcmFormat::pfFloat, QString(), iFormat}),
      fRing(std::max<size_t>(64, size_t(iBufferSeconds * iSampleRate)) * size_t(iChannels)) {}

size_t TPushStream::Push(const float* iFrames, size_t iCount) {
    const size_t channels = size_t(Info().Channels);
    // Rounded down to whole frames, so channels never shift: 5 free samples in stereo take 2
    // frames.
    const size_t fit = std::min(iCount, fRing.Space() / channels);
    return fRing.Write(iFrames, fit * channels) / channels;
}

size_t TPushStream::Push(const int16_t* iFrames, size_t iCount) {
    const size_t samples = iCount * size_t(Info().Channels);
    fConvert.resize(samples);
    for (size_t i = 0; i < samples; ++i)
        fConvert[i] = FromPcm16(iFrames[i]);
    return Push(fConvert.data(), iCount);
}

size_t TPushStream::Produce(const TRenderContext&, float* oBuffer, size_t iFrames) {
    const size_t channels = size_t(Info().Channels);
    return fRing.Read(oBuffer, iFrames * channels) / channels;
}

TProcStreamPtr TProcStream::Create(int iSampleRate, int iChannels, TStreamProc iProc) {
    return TProcStreamPtr(new TProcStream(iSampleRate, iChannels, std::move(iProc)));
}

TProcStream::TProcStream(int iSampleRate, int iChannels, TStreamProc iProc)
    : TSoundChannel(TChannelInfo{iSampleRate, iChannels, true, QString()}), fProc(std::move(iProc)) {}

size_t TProcStream::Produce(const TRenderContext&, float* oBuffer, size_t iFrames) {
    if (fEnded)
        return 0;
    bool ended = false;
    // The cap keeps a procedure that returns too much from making the caller count frames beyond
    // the run.
    const size_t got = std::min(iFrames, fProc(oBuffer, iFrames, ended));
    if (ended)
        fEnded = true;
    return got;
}
