#include "Platform/Sound/Render/TempoStream.h"

#include "Platform/Sound/Library/SoundLog.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <chrono>

namespace {
constexpr size_t cInputChunkFrames = 1024;
constexpr int cMaxTempoChannels = 16; // what SoundTouch processes
constexpr float cMinTempo = -95.0f;   // percent: slower than 1/20 is no longer a tempo change
} // namespace

TTempoStreamPtr TTempoStream::Create(const TSoundChannelPtr& iSource, double iLeadSeconds) {
    if (!iSource)
        throw ESoundError(TSoundError::seParameter, QStringLiteral("TTempoStream: no source"));
    if (iSource->Info().Channels > cMaxTempoChannels)
        throw ESoundError(TSoundError::seFormat, QStringLiteral("TTempoStream: %1 channels are more than the tempo processor takes")
                                                     .arg(iSource->Info().Channels));
    // The worker renders the source as soon as it runs, which moves the source's position:
    // read where it stands, and queue the seek there, before the worker exists.
    const uint64_t start = iSource->Position();
    auto stream = TTempoStreamPtr(new TTempoStream(iSource, iLeadSeconds));
    if (start > 0 && stream->CanSeek())
        stream->SetPosition(start); // go on from where the source stands
    stream->fThread = std::thread([raw = stream.get()] { raw->Run(); });
    return stream;
}

TTempoStream::TTempoStream(const TSoundChannelPtr& iSource, double iLeadSeconds)
    : TSoundChannel(iSource->Info()), fSource(iSource),
      fLeadFrames(std::max<size_t>(cInputChunkFrames, size_t(iLeadSeconds * iSource->Info().SampleRate))),
      // Room for the lead and for what one input chunk yields at the slowest tempo, and for a
      // new lead made after a seek while the old one still fills the ring.
      fRing(fLeadFrames + cInputChunkFrames * 20 + cInputChunkFrames, iSource->Info().Channels,
            fLeadFrames + cInputChunkFrames) {}

TTempoStream::~TTempoStream() {
    fRing.Stop();
    if (fThread.joinable())
        fThread.join();
}

double TTempoStream::PositionRate() const {
    return 1.0 + std::max(cMinTempo, RenderAttribute(TSoundAttribute::saTempo)) / 100.0;
}

bool TTempoStream::SlideFollowsPosition(TSoundAttribute iAttribute) const {
    return iAttribute == TSoundAttribute::saTempo || iAttribute == TSoundAttribute::saPitch;
}

void TTempoStream::AttributeChanged(TSoundAttribute iAttribute, const TAttributeSlide* iSlide) {
    if (!SlideFollowsPosition(iAttribute))
        return;
    TCourse& course = fCourses[size_t(CourseIndex(iAttribute))];
    if (iSlide && !InRender()) {
        std::lock_guard lock(fCourseWriters);
        const uint32_t sequence = course.Sequence.load();
        course.Sequence.store(sequence + 1);
        course.Start.store(iSlide->Start);
        course.Frames.store(iSlide->Frames);
        course.From.store(iSlide->From);
        course.To.store(iSlide->To);
        course.SlideChange.store(fChanges.fetch_add(1) + 1);
        course.Sequence.store(sequence + 2);
    } else {
        // A value set, or a slide made on the rendering thread (which takes no lock): the
        // worker follows the attribute as the renderer publishes it.
        course.OverrideChange.store(fChanges.fetch_add(1) + 1);
    }
    // Nothing processed at the old values has been heard yet: process again from here.
    if (!InRender() && !fHeard.load(std::memory_order_acquire) && CanSeek())
        SetPosition(Position());
}

float TTempoStream::ValueAt(TSoundAttribute iAttribute, uint64_t iFrame) const {
    const TCourse& course = fCourses[size_t(CourseIndex(iAttribute))];
    for (;;) {
        const uint32_t sequence = course.Sequence.load();
        if (sequence & 1) {
            std::this_thread::yield(); // a control thread is writing the slide
            continue;
        }
        const TAttributeSlide slide{course.Start.load(), course.Frames.load(), course.From.load(), course.To.load()};
        const uint64_t change = course.SlideChange.load();
        const uint64_t overridden = course.OverrideChange.load();
        if (course.Sequence.load() != sequence)
            continue;
        return change != 0 && change > overridden ? slide.At(iFrame) : Attribute(iAttribute);
    }
}

void TTempoStream::PrepareSeek(uint64_t iFrame) {
    fHeard.store(false, std::memory_order_release);
    fRing.Request(iFrame);
}

void TTempoStream::DoSeek(uint64_t iFrame) {
    fRing.Seek(iFrame);
    fHeard.store(false, std::memory_order_release);
}

void TTempoStream::Run() {
    const int channels = Info().Channels;
    soundtouch::SoundTouch processor;
    processor.setSampleRate(uint(Info().SampleRate));
    processor.setChannels(uint(channels));
    std::vector<float> input(cInputChunkFrames * channels);
    std::vector<float> output(cInputChunkFrames * channels);
    const TRenderContext context{true, nullptr};
    uint64_t generation = 0;
    uint64_t sourceFrame = 0; // where the source stands: the next block starts there
    bool ended = false;
    bool engaged = false; // SoundTouch processes this generation (else frames pass unchanged)
    float tempo = 0, pitch = 0;
    while (!fRing.Stopping()) {
        const uint32_t consumed = fRing.ConsumedSignal();
        uint64_t frame = 0;
        if (fRing.NextRequest(generation, frame)) {
            processor.clear();
            engaged = false;
            ended = false;
            sourceFrame = frame;
            try {
                fSource->SetPosition(frame);
            } catch (const ESoundError&) {
                ended = true; // a position the source refuses leaves nothing to play
            }
            fRing.StartGeneration(generation);
        }
        // The source's callbacks and SoundTouch run here: whatever throws ends the stream, which
        // says why, and never the thread.
        try {
            // Hand on what SoundTouch has ready, as far as the ring takes it.
            while (processor.numSamples() > 0 && fRing.SpaceFrames() > 0) {
                const uint got = processor.receiveSamples(output.data(), uint(std::min(fRing.SpaceFrames(), cInputChunkFrames)));
                fRing.Write(output.data(), got);
            }
            // Frames of an earlier generation may still take room: a chunk passed on unchanged
            // must fit whole.
            const bool full = processor.numSamples() > 0 || fRing.GenerationFrames() >= fLeadFrames ||
                              fRing.SpaceFrames() < cInputChunkFrames;
            if (full || ended) {
                if (ended && processor.numSamples() == 0 && !fRing.EndMarked(generation))
                    fRing.MarkEnd(generation);
                else
                    fRing.Produced();
                fRing.WaitConsumed(consumed);
                continue;
            }
            const float newTempo = std::max(cMinTempo, ValueAt(TSoundAttribute::saTempo, sourceFrame));
            const float newPitch = ValueAt(TSoundAttribute::saPitch, sourceFrame);
            if (newTempo != tempo || newPitch != pitch || (!engaged && (newTempo != 0 || newPitch != 0))) {
                tempo = newTempo;
                pitch = newPitch;
                processor.setTempoChange(tempo);
                processor.setPitchSemiTones(double(pitch));
                engaged = engaged || tempo != 0 || pitch != 0;
            }
            const size_t got = fSource->Render(context, input.data(), cInputChunkFrames);
            sourceFrame += got;
            if (got > 0) {
                if (engaged)
                    processor.putSamples(input.data(), uint(got));
                else
                    fRing.Write(input.data(), got); // the lead check left room for a chunk
            }
            if (got < cInputChunkFrames) {
                if (fSource->Ended()) {
                    if (engaged)
                        processor.flush();
                    ended = true;
                } else if (got == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a live source without data
                }
            }
        } catch (...) {
            Fail(QStringLiteral("the tempo processor stopped: ") + CurrentExceptionText());
            processor.clear();
            ended = true;
        }
        fRing.Produced();
    }
}

bool TTempoStream::SourceEnded() const { return fRing.Ended(); }

size_t TTempoStream::Produce(const TRenderContext& iContext, float* oBuffer, size_t iFrames) {
    const size_t done = fRing.Read(iContext, oBuffer, iFrames);
    if (done > 0)
        fHeard.store(true, std::memory_order_release);
    return done;
}
