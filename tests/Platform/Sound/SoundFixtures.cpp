/*
 * Makes the audio that the sound tests play and measures what comes back. A generated signal can
 * be packed as WAV, written to disk and handed to ffmpeg, while a generated tone feeds a stream
 * directly and is judged by its crossings and peak. Log lines of one category are diverted to the
 * single open capture through the process-wide message handler. The waiting helpers poll with a
 * time limit, so a caller has to look at the returned value to tell success from a time-out.
 */
#include "SoundFixtures.h"

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

std::vector<int16_t> TestSignal(size_t iFrames, int iChannels, int iSampleRate) {
    std::vector<int16_t> samples(iFrames * iChannels);
    uint32_t noise = 12345;
    for (size_t f = 0; f < iFrames; ++f)
        for (int c = 0; c < iChannels; ++c) {
            // Unsigned arithmetic wraps, so the sequence is the same on every run; it advances
            // once per sample, which gives each channel its own hiss.
            noise = noise * 1664525u + 1013904223u;
            const double t = double(f) / iSampleRate;
            const double tone = 0.4 * std::sin(2 * M_PI * (440.0 * (c + 1)) * t) + 0.2 * std::sin(2 * M_PI * 5000.0 * t);
            const double hiss = 0.05 * (double(noise >> 16) / 32768.0 - 1.0);
            // The parts add up to at most 0.4 + 0.2 + 0.05 = 0.65, about 21299 after scaling, so
            // the cast cannot overflow 16 bits.
            samples[f * iChannels + c] = int16_t(std::lround((tone + hiss) * 32767.0));
        }
    return samples;
}

QByteArray WavBytes(const std::vector<int16_t>& iSamples, int iChannels, int iSampleRate) {
    QByteArray out;
    // Bytes go out lowest first whatever the host's byte order, as WAV requires.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { out.append(char(v & 0xFF)); out.append(char(v >> 8)); };
    const uint32_t dataBytes = uint32_t(iSamples.size() * 2);
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
    u32(36 + dataBytes);
    out.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(uint16_t(iChannels));
    u32(uint32_t(iSampleRate));
    u32(uint32_t(iSampleRate * iChannels * 2));
    u16(uint16_t(iChannels * 2));
    u16(16);
    out.append("data");
    u32(dataBytes);
    for (int16_t s : iSamples)
        u16(uint16_t(s));
    return out;
}

void WriteFile(const QString& iPath, const QByteArray& iData) {
    QFile file(iPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(iData);
}

bool Encode(const QString& iInput, const QString& iOutput, const QStringList& iCodecArguments) {
    QProcess process;
    QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-y"), QStringLiteral("-i"), iInput};
    arguments << iCodecArguments << iOutput;
    process.start(QStringLiteral("ffmpeg"), arguments);
    // A missing ffmpeg ends here as false too, because waiting for a process that did not start
    // fails.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TProcStreamPtr ToneStream(int iSampleRate, int iChannels, double iHertz, double iAmplitude) {
    // The lambda holds copies, so the position lives behind a shared pointer; it carries on from
    // block to block and the sine has no jump at their borders.
    auto phase = std::make_shared<uint64_t>(0);
    return TProcStream::Create(iSampleRate, iChannels, [=](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f, ++*phase) {
            const float v = float(iAmplitude * std::sin(2 * M_PI * iHertz * double(*phase) / iSampleRate));
            for (int c = 0; c < iChannels; ++c)
                oBuffer[f * iChannels + c] = v;
        }
        return iFrames;
    });
}

TToneMeasure MeasureTone(const float* iFrames, size_t iCount, int iChannels) {
    TToneMeasure measure;
    for (size_t f = 0; f < iCount; ++f) {
        const float v = iFrames[f * size_t(iChannels)];
        // Only a step from below zero to zero or above counts: -0.1, 0, 0.2 is one crossing, and a
        // block that starts at zero does not count its first frame.
        measure.Crossings += f > 0 && iFrames[(f - 1) * size_t(iChannels)] < 0 && v >= 0;
        measure.Peak = std::max(measure.Peak, std::fabs(v));
    }
    return measure;
}

namespace {
std::atomic<TSoundLogCapture*> gCapture{nullptr}; // the one capture a test has open
} // namespace

TSoundLogCapture::TSoundLogCapture() {
    // Stored before the handler goes in, so that the first message already finds its capture.
    gCapture.store(this);
    fPrevious = qInstallMessageHandler(&TSoundLogCapture::Handle);
}

TSoundLogCapture::~TSoundLogCapture() {
    qInstallMessageHandler(fPrevious);
    gCapture.store(nullptr);
}

QStringList TSoundLogCapture::Lines() const {
    std::lock_guard lock(fMutex);
    return fLines;
}

void TSoundLogCapture::Handle(QtMsgType iType, const QMessageLogContext& iContext, const QString& iText) {
    TSoundLogCapture* capture = gCapture.load();
    if (capture && iContext.category && QByteArray(iContext.category) == "ondalis.sound") {
        std::lock_guard lock(capture->fMutex);
        capture->fLines.append(iText);
    } else if (capture && capture->fPrevious) {
        capture->fPrevious(iType, iContext, iText);
    }
}

bool SoundBackendsRequired() { return !qEnvironmentVariableIsEmpty("CI"); }

bool WaitForState(const std::function<bool()>& iState) {
    // The steady clock keeps the limit right when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!iState()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

float WaitForLevel(const std::function<int(float*)>& iLevels, float iAtLeast, const std::function<uint64_t()>& iFrames, int iSampleRate) {
    float levels[cMaxChannels] = {};
    WaitForState([&] {
        iLevels(levels);
        return levels[0] >= iAtLeast;
    });
    // At 44100 Hz this is 882 + 4096 = 4978 frames past the current count.
    const uint64_t after = iFrames() + uint64_t(2 * iSampleRate / 100) + 4096; // no period is longer
    WaitForState([&] { return iFrames() >= after; });
    iLevels(levels);
    return levels[0];
}
