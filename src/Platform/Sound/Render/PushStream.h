#pragma once

#include "Platform/Sound/Render/SoundChannel.h"
#include "Platform/Sound/Render/SpscRing.h"

class TPushStream;
using TPushStreamPtr = std::shared_ptr<TPushStream>;

// A stream fed with frames by one producer thread at a time (recording, network data).
// Pushed data waits in a lock-free ring; the renderer takes what is there.
class TPushStream : public TSoundChannel {
public:
    // A 16-bit stream (iFormat) keeps float data as 16-bit samples would carry it.
    static TPushStreamPtr Create(int iSampleRate, int iChannels, double iBufferSeconds = 2.0, TPcmFormat iFormat = TPcmFormat::pfFloat);
    // Appends whole frames; returns how many fitted (the rest is dropped: the ring is full).
    size_t Push(const float* iFrames, size_t iCount);
    // 16-bit PCM is converted to float.
    size_t Push(const int16_t* iFrames, size_t iCount);
    // No more data will come: the stream ends once the queued data has been read.
    void Finish() { fFinished.store(true, std::memory_order_release); }
    size_t Queued() const { return fRing.Available() / size_t(Info().Channels); }

protected:
    size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) override;
    bool SourceEnded() const override { return fFinished.load(std::memory_order_acquire) && fRing.Available() == 0; }
    void DoSeek(uint64_t) override {}
    bool DoCanSeek() const override { return false; }

private:
    TPushStream(int iSampleRate, int iChannels, double iBufferSeconds, TPcmFormat iFormat);
    TSpscRing<float> fRing;
    std::atomic<bool> fFinished{false};
    std::vector<float> fConvert;
};

class TProcStream;
using TProcStreamPtr = std::shared_ptr<TProcStream>;

// A stream whose frames come from a procedure called on the rendering thread: it fills up
// to iFrames frames and returns how many; fewer frames with iEnded set is the end. The
// procedure obeys the rules of the rendering thread (Sound.h).
using TStreamProc = std::function<size_t(float* oBuffer, size_t iFrames, bool& oEnded)>;
class TProcStream : public TSoundChannel {
public:
    static TProcStreamPtr Create(int iSampleRate, int iChannels, TStreamProc iProc);

protected:
    size_t Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) override;
    bool SourceEnded() const override { return fEnded; }
    void DoSeek(uint64_t) override {}
    bool DoCanSeek() const override { return false; }

private:
    TProcStream(int iSampleRate, int iChannels, TStreamProc iProc);
    TStreamProc fProc;
    bool fEnded = false;
};
