/*
 * Builds a sound card from an ALSA configuration and two raw files in a temporary folder, and
 * makes ALSA find it through an environment variable. The constructor writes the files before it
 * sets the variable, and the destructor puts the variable back. In between, the card and the tests
 * share only those files: one holds what the input will read, the other collects what the output
 * wrote.
 */
#include "AlsaTestCard.h"

#include "SoundFixtures.h"

#include <QFile>
#include <QFileInfo>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* cConfigVariable = "ALSA_CONFIG_PATH";

// PortAudio (19.6) lists every PCM defined at the top level, and fails an assertion while it
// enumerates when none of them is called "default" (or "dmix"): the card needs its default.
QByteArray Configuration(const QString& iPlayed, const QString& iRecordable) {
    // The four values go in by one arg() call, so a "%1" inside a path is not replaced in turn.
    // The capture side's "/dev/null" drops the copy that the file plug-in writes of what it reads.
    return QStringLiteral(R"(pcm.%1 {
    type asym
    playback.pcm { type file; slave.pcm { type null }; file "%3"; format "raw" }
}
pcm.%2 {
    type asym
    capture.pcm { type file; slave.pcm { type null }; file "/dev/null"; infile "%4"; format "raw" }
}
pcm.default {
    type asym
    playback.pcm "%1"
    capture.pcm "%2"
}
)")
        .arg(TAlsaTestCard::OutputName(), TAlsaTestCard::InputName(), iPlayed, iRecordable)
        .toUtf8();
}
} // namespace

TAlsaTestCard::TAlsaTestCard() {
    // An empty recording, so that the input's file exists even if no test prepares one.
    PrepareRecording({}, TPcmFormat::pf16Bit);
    const QString config = fDir.filePath(QStringLiteral("asound.conf"));
    WriteFile(config, Configuration(fDir.filePath(QStringLiteral("played.raw")), fDir.filePath(QStringLiteral("recordable.raw"))));
    // qgetenv gives an empty value for an unset variable too, so the flag tells the destructor
    // whether to restore or unset.
    fHadConfigPath = qEnvironmentVariableIsSet(cConfigVariable);
    fConfigPath = qgetenv(cConfigVariable);
    qputenv(cConfigVariable, QFile::encodeName(config));
}

void TAlsaTestCard::PrepareRecording(const std::vector<int16_t>& iSamples, TPcmFormat iFormat) {
    QByteArray bytes;
    if (iFormat == TPcmFormat::pf16Bit) {
        bytes = QByteArray(reinterpret_cast<const char*>(iSamples.data()), qsizetype(iSamples.size() * sizeof(int16_t)));
    } else {
        // The file has no header to tell its sample width: three samples take 6 bytes as 16-bit
        // but 12 as float.
        std::vector<float> values(iSamples.size());
        std::transform(iSamples.begin(), iSamples.end(), values.begin(), FromPcm16);
        bytes = QByteArray(reinterpret_cast<const char*>(values.data()), qsizetype(values.size() * sizeof(float)));
    }
    WriteFile(fDir.filePath(QStringLiteral("recordable.raw")), bytes);
}

TAlsaTestCard::~TAlsaTestCard() {
    if (fHadConfigPath)
        qputenv(cConfigVariable, fConfigPath);
    else
        qunsetenv(cConfigVariable);
}

// Needs a living card, whose configuration defines the names.
bool TAlsaTestCard::Opens(bool iInput) {
    snd_pcm_t* pcm = nullptr;
    const QByteArray name = (iInput ? InputName() : OutputName()).toUtf8();
    if (snd_pcm_open(&pcm, name.constData(), iInput ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    snd_pcm_close(pcm);
    return true;
}

// Positions count single samples across channels: stereo frame 100 starts at sample 200, byte 800.
std::vector<float> TAlsaTestCard::Played(size_t iMaxSamples, size_t iFromSample) const {
    QFile file(fDir.filePath(QStringLiteral("played.raw")));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(iFromSample * sizeof(float))))
        return {};
    const QByteArray bytes = file.read(qint64(iMaxSamples * sizeof(float)));
    // Rounds down, so a sample only partly written is left out: 10 bytes give 2 floats.
    std::vector<float> frames(size_t(bytes.size()) / sizeof(float));
    if (!frames.empty()) // an empty vector's data() is null, which memcpy may not take even for 0 bytes
        std::memcpy(frames.data(), bytes.constData(), frames.size() * sizeof(float));
    return frames;
}

size_t TAlsaTestCard::PlayedSamples() const {
    // A missing file has size 0, so this is 0 before anything is played.
    return size_t(QFileInfo(fDir.filePath(QStringLiteral("played.raw"))).size()) / sizeof(float);
}
