#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Platform/Sound/Devices/OutputDevice.h"
#include "Platform/Sound/Render/PushStream.h"

#include <cstdint>
#include <mutex>
#include <vector>

// Synthesised audio for the sound tests: a deterministic signal rich in high frequencies
// (so that an offset of one frame shows), written as 16-bit WAV and encoded by ffmpeg.
std::vector<int16_t> TestSignal(size_t iFrames, int iChannels, int iSampleRate);
QByteArray WavBytes(const std::vector<int16_t>& iSamples, int iChannels, int iSampleRate);
void WriteFile(const QString& iPath, const QByteArray& iData);
// Runs ffmpeg (argument vector, no shell) to encode iInput into iOutput; false when it failed.
bool Encode(const QString& iInput, const QString& iOutput, const QStringList& iCodecArguments);
// An endless sine of iHertz at iAmplitude on every channel, made on the rendering thread.
TProcStreamPtr ToneStream(int iSampleRate, int iChannels, double iHertz, double iAmplitude);
// Rising zero crossings and peak of the first channel of iCount interleaved frames: a tone's
// frequency (crossings per second) and level.
struct TToneMeasure {
    int Crossings = 0;
    float Peak = 0;
};
TToneMeasure MeasureTone(const float* iFrames, size_t iCount, int iChannels);
// Collects the lines the sound library reports ("ondalis.sound") while it lives, from any
// thread; other messages go on to the handler that was installed before.
class TSoundLogCapture {
public:
    TSoundLogCapture();
    ~TSoundLogCapture();
    TSoundLogCapture(const TSoundLogCapture&) = delete;
    TSoundLogCapture& operator=(const TSoundLogCapture&) = delete;
    QStringList Lines() const;
    // The lines that contain iText.
    QStringList Matching(const QString& iText) const { return Lines().filter(iText); }

private:
    static void Handle(QtMsgType iType, const QMessageLogContext& iContext, const QString& iText);
    mutable std::mutex fMutex;
    QStringList fLines;
    QtMessageHandler fPrevious = nullptr;
};

// Leaves a test whose sound server or device cannot start here (the ALSA stand-in card,
// PulseAudio, JACK). Where the environment variable CI is set, the machine is meant to have
// them, and the test fails with the reason; on a developer's machine it skips.
bool SoundBackendsRequired();
#define SOUND_BACKEND_UNAVAILABLE(iReason)                                                                                  \
    do {                                                                                                                   \
        if (SoundBackendsRequired()) {                                                                                     \
            FAIL() << (iReason);                                                                                           \
        } else {                                                                                                           \
            GTEST_SKIP() << (iReason);                                                                                     \
        }                                                                                                                  \
    } while (false)

// Waits until iState holds (looking every few milliseconds; a minute at most, for a machine
// under any load); returns whether it held.
bool WaitForState(const std::function<bool()>& iState);
// Waits until the first level of iLevels reaches iAtLeast, then until the meter has taken two
// windows of 1/100 s and a period more (iFrames counts what it metered, at iSampleRate): the
// first window that reaches the level may have held the sound's onset (a sine that began
// near the window's end peaks low), the ones after it hold the sound alone. Returns the level.
float WaitForLevel(const std::function<int(float*)>& iLevels, float iAtLeast, const std::function<uint64_t()>& iFrames, int iSampleRate);
