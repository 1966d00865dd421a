#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/SoundEffect.h"
#include "Platform/Sound/Render/SplitStream.h"
#include "Platform/Sound/Render/TempoStream.h"
#include "Platform/Sound/Sinks/EncoderSink.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <new>

// The render pass never allocates. This program's allocation functions count what a thread
// allocates while it is marked as a render thread and counting is on: operator new in every
// build, malloc, calloc and realloc too where no sanitizer brings its own.

namespace {
thread_local bool tRenderThread = false;
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gAllocations{0};

void Count() noexcept {
    if (tRenderThread && gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}

#if !defined(__SANITIZE_THREAD__)
void* Allocate(std::size_t iSize, std::size_t iAlignment) noexcept {
    Count();
    if (iAlignment <= alignof(std::max_align_t))
        return std::malloc(iSize ? iSize : 1);
    void* memory = nullptr;
    return posix_memalign(&memory, iAlignment, iSize ? iSize : 1) == 0 ? memory : nullptr;
}

void* AllocateOrThrow(std::size_t iSize, std::size_t iAlignment) {
    if (void* memory = Allocate(iSize, iAlignment))
        return memory;
    throw std::bad_alloc();
}
#endif
} // namespace

#if defined(__SANITIZE_THREAD__)
// Under the thread sanitizer the program keeps the sanitizer's own operator new and delete,
// which know the library that calls them: what Qt allocates on one thread and frees on
// another under locks of its own is then not taken for a race. The sanitizer's allocation
// hook counts instead, malloc and the C library's other allocations included.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*iMalloc)(const volatile void*, std::size_t),
                                                         void (*iFree)(const volatile void*));
namespace {
void CountAllocation(const volatile void*, std::size_t) {
    Count();
}
[[maybe_unused]] const int cCountingHook =
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, nullptr);
} // namespace
#else
void* operator new(std::size_t iSize) {
    return AllocateOrThrow(iSize, 0);
}
void* operator new[](std::size_t iSize) {
    return AllocateOrThrow(iSize, 0);
}
void* operator new(std::size_t iSize, std::align_val_t iAlignment) {
    return AllocateOrThrow(iSize, std::size_t(iAlignment));
}
void* operator new[](std::size_t iSize, std::align_val_t iAlignment) {
    return AllocateOrThrow(iSize, std::size_t(iAlignment));
}
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
    return Allocate(iSize, 0);
}
void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept {
    return Allocate(iSize, 0);
}
void* operator new(std::size_t iSize, std::align_val_t iAlignment, const std::nothrow_t&) noexcept {
    return Allocate(iSize, std::size_t(iAlignment));
}
void* operator new[](std::size_t iSize, std::align_val_t iAlignment, const std::nothrow_t&) noexcept {
    return Allocate(iSize, std::size_t(iAlignment));
}
void operator delete(void* iMemory) noexcept {
    std::free(iMemory);
}
void operator delete[](void* iMemory) noexcept {
    std::free(iMemory);
}
void operator delete(void* iMemory, std::size_t) noexcept {
    std::free(iMemory);
}
void operator delete[](void* iMemory, std::size_t) noexcept {
    std::free(iMemory);
}
void operator delete(void* iMemory, std::align_val_t) noexcept {
    std::free(iMemory);
}
void operator delete[](void* iMemory, std::align_val_t) noexcept {
    std::free(iMemory);
}
void operator delete(void* iMemory, std::size_t, std::align_val_t) noexcept {
    std::free(iMemory);
}
void operator delete[](void* iMemory, std::size_t, std::align_val_t) noexcept {
    std::free(iMemory);
}
void operator delete(void* iMemory, const std::nothrow_t&) noexcept {
    std::free(iMemory);
}
void operator delete[](void* iMemory, const std::nothrow_t&) noexcept {
    std::free(iMemory);
}
void operator delete(void* iMemory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(iMemory);
}
void operator delete[](void* iMemory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(iMemory);
}
#endif

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The C library's allocator under its own names: what Qt and the C libraries allocate is counted too.
extern "C" void* __libc_malloc(std::size_t iSize);
extern "C" void* __libc_calloc(std::size_t iCount, std::size_t iSize);
extern "C" void* __libc_realloc(void* iMemory, std::size_t iSize);
extern "C" void* malloc(std::size_t iSize) noexcept {
    Count();
    return __libc_malloc(iSize);
}
extern "C" void* calloc(std::size_t iCount, std::size_t iSize) noexcept {
    Count();
    return __libc_calloc(iCount, iSize);
}
extern "C" void* realloc(void* iMemory, std::size_t iSize) noexcept {
    Count();
    return __libc_realloc(iMemory, iSize);
}
#endif

namespace {
constexpr int cRate = 48000;

// Passes the output rendered, counted by an effect of its mixer (which marks the thread).
std::atomic<uint32_t> gPasses{0};

void WaitForPasses(uint32_t iMore) {
    const uint32_t target = gPasses.load() + iMore;
    for (uint32_t seen = gPasses.load(); seen < target; seen = gPasses.load())
        gPasses.wait(seen);
}
} // namespace

// 16 streams of every kind (decoded files at the output's rate and another, a looping one,
// tones, splits, tempo streams, pushed data, a mixer with an envelope and a matrix) with
// position, end, slide and stall syncs (mix-time ones that move positions and attributes among
// them), volume, pan and tempo slides, effects and parameterised effects whose blocks change,
// an encoder, while control threads add and remove syncs, effects and sources, seek and slide:
// the real-time output's render thread allocates nothing.
TEST(RenderAllocation, TheRenderPassNeverAllocates) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("signal.wav"));
    const QString wav32 = dir.filePath(QStringLiteral("signal32.wav"));
    WriteFile(wav, WavBytes(TestSignal(4 * cRate, 2, cRate), 2, cRate));
    WriteFile(wav32, WavBytes(TestSignal(2 * 32000, 2, 32000), 2, 32000));

    auto device = TNullDevice::Create(cRate, 2, TNullClock::ncRealTime, {512, 256});
    device->Mixer()->SetDsp(
        [](float*, size_t, int) {
            tRenderThread = true;
            gPasses.fetch_add(1);
            gPasses.notify_all();
        },
        0);
    std::atomic<int> fired{0};
    const TSyncProc count = [&fired](const TSyncEvent&) { ++fired; };
    const auto gain = [](float* ioBuffer, size_t iFrames, int iChannels) {
        for (size_t i = 0; i < iFrames * size_t(iChannels); ++i)
            ioBuffer[i] *= 0.5f;
    };

    std::vector<TSoundChannelPtr> streams;
    std::vector<TDecodeStreamPtr> files;
    for (int i = 0; i < 4; ++i) {
        files.push_back(TDecodeStream::CreateFile(wav));
        streams.push_back(files.back());
    }
    files[0]->SetFlags(cfLoop, cfLoop);
    streams.push_back(TDecodeStream::CreateFile(wav32));
    for (int i = 0; i < 4; ++i)
        streams.push_back(ToneStream(cRate, 2, 220.0 * (i + 1), 0.1));
    auto split = TSplitStream::Create(ToneStream(cRate, 2, 330.0, 0.1));
    streams.push_back(split);
    streams.push_back(TSplitStream::CreateSibling(split));
    std::vector<TTempoStreamPtr> tempos{TTempoStream::Create(TDecodeStream::CreateFile(wav)),
                                        TTempoStream::Create(TDecodeStream::CreateFile(wav))};
    tempos[0]->SetAttribute(TSoundAttribute::saTempo, 5.0f);
    for (auto& t : tempos)
        streams.push_back(t);
    std::vector<TPushStreamPtr> pushed{TPushStream::Create(cRate, 2, 1.0),
                                       TPushStream::Create(cRate, 2, 1.0)};
    for (auto& p : pushed)
        streams.push_back(p);
    auto mixer = TMixerStream::Create(cRate, 2, mfNonStop);
    auto mono = ToneStream(cRate, 1, 440.0, 0.2);
    auto stereo = ToneStream(44100, 2, 550.0, 0.2);
    mixer->AddSource(mono, 0);
    mixer->AddSource(stereo, msfMatrix);
    mixer->SetEnvelope(mono, {{0, 0.0f}, {4800, 1.0f}, {96000, 0.5f}});
    streams.push_back(mixer);
    ASSERT_EQ(streams.size(), 16u);

    for (size_t i = 0; i < streams.size(); ++i) {
        const TSoundChannelPtr& s = streams[i];
        s->SetDsp(gain, int(i % 3));
        s->SetSync(TSyncType::stEnd, 0, 0, count);
        s->SetSync(TSyncType::stSlide, 0, soMixTime, count);
        s->SetSync(TSyncType::stStall, 0, 0, count);
        for (uint64_t at = 1000; at < uint64_t(3 * cRate); at += 7919)
            s->SetSync(TSyncType::stPosition, at, at % 2 ? uint32_t(soMixTime) : 0u, count);
    }
    // Mix-time callbacks that change their channel in the pass.
    TSoundChannel* first = files[1].get();
    files[1]->SetSync(TSyncType::stPosition, 30000, soMixTime,
                      [first](const TSyncEvent&) { first->SetPosition(1000); });
    TSoundChannel* tone = streams[5].get();
    streams[5]->SetSync(TSyncType::stPosition, 20000, soMixTime, [tone](const TSyncEvent&) {
        tone->SlideAttribute(TSoundAttribute::saPan, -0.5f, 0.1);
    });
    // Each parameterised effect, whose blocks change while it runs (the echo's delay too,
    // which brings it a new line).
    const std::vector<TEffectType> types = {TEffectType::etVolume,     TEffectType::etChannelMix,
                                            TEffectType::etDynamicAmp, TEffectType::etEcho,
                                            TEffectType::etCompressor, TEffectType::etCompressor2};
    const auto block = [](TEffectType iType, int iRound) {
        const auto f = [](float v) { return std::bit_cast<uint32_t>(v); };
        const uint32_t all = 0xFFFFFFFFu;
        const float x = iRound % 2 ? 0.5f : 0.25f;
        switch (iType) {
        case TEffectType::etVolume:
            return std::vector<uint32_t>{all, f(x)};
        case TEffectType::etChannelMix: {
            std::vector<uint32_t> masks(30, 3);
            masks[1] = iRound % 2 ? 2u : 1u;
            return masks;
        }
        case TEffectType::etDynamicAmp:
            return std::vector<uint32_t>{f(x), f(0.01f), f(0.01f), f(1), f(0.01f), all};
        case TEffectType::etEcho:
            return std::vector<uint32_t>{f(0.5f), f(x), f(x / 10), all};
        case TEffectType::etCompressor:
            return std::vector<uint32_t>{f(x), f(1), f(10), all};
        case TEffectType::etCompressor2:
            return std::vector<uint32_t>{f(0), f(-12), f(4), f(1), f(10), all};
        }
        return std::vector<uint32_t>{};
    };
    std::vector<TSoundEffectPtr> effects;
    for (size_t i = 0; i < types.size(); ++i) {
        effects.push_back(TSoundEffect::Set(streams[i], types[i], 4));
        const std::vector<uint32_t> words = block(types[i], 0);
        effects.back()->SetParameters(words.data(), words.size());
    }
    auto sink = TEncoderSink::StartCallback(
        streams[6], [](const QByteArray&) {}, TEncoderFormat::efFloat);

    std::vector<float> data(2 * 4800, 0.125f);
    for (auto& p : pushed)
        p->Push(data.data(), 4800);
    for (const auto& s : streams)
        device->Play(s);
    WaitForPasses(cRate / 2 / 256); // everything has begun

    gCounting.store(true);
    for (int round = 0; round < 8; ++round) {
        for (const auto& s : streams) {
            s->SlideAttribute(TSoundAttribute::saVolume, round % 2 ? 1.0f : 0.5f, 0.05);
            s->SlideAttribute(TSoundAttribute::saPan, round % 2 ? 0.3f : -0.3f, 0.02);
            const TSyncId sync = s->SetSync(TSyncType::stPosition, s->Position() + 500, soMixTime, count);
            const TDspId dsp = s->SetDsp(gain, 9);
            if (round % 2)
                s->RemoveSync(sync);
            if (round % 3 == 0)
                s->RemoveDsp(dsp);
        }
        for (size_t i = 0; i < effects.size(); ++i) {
            const std::vector<uint32_t> words = block(types[i], round + 1);
            effects[i]->SetParameters(words.data(), words.size());
        }
        tempos[1]->SlideAttribute(TSoundAttribute::saPitch, round % 2 ? 2.0f : -2.0f, 0.2);
        files[2]->SetPosition(uint64_t(round) * 11000);
        device->Mixer()->SetSourcePosition(files[3], uint64_t(round) * 7000);
        mixer->SetMatrix(stereo, round % 2 ? std::vector<float>{1, 0, 0, 1} : std::vector<float>{0, 1, 1, 0});
        mixer->SetEnvelopePosition(mono, 0);
        for (auto& p : pushed)
            p->Push(data.data(), 2400);
        device->Pause(streams[7]);
        device->Play(streams[7]);
        device->Stop(streams[8]);
        device->Play(streams[8]);
        WaitForPasses(20);
    }
    gCounting.store(false);
    EXPECT_EQ(gAllocations.load(), 0u);
    EXPECT_GT(fired.load(), 100);
    EXPECT_TRUE(sink->Stop());
}
