// CPU time of the encoder mix feeding two streams at once (MP3 at 128 kbit/s and Opus at
// 64 kbit/s, each through an integrated-server connection), per hour of audio, against lame
// and opusenc run alone on the same audio in the same run. The mix renders on a driven
// no-audio output at 20 times real time, so that neither encoder falls behind.
//
// The encoders themselves take more CPU when their input comes at a pace, a pass at a time
// with waits between (they wake for every pass and sleep again), than when they read a file
// as fast as they can. So they run alone twice: fed through their pipes at the pace
// of the mix ("ratio", like for like: what the mix adds), and reading a file flat out
// ("ratio_against_file", which holds the pacing's own cost as well). Three iterations: the
// means of the CPU times, with the min, median and max of each beside them
// ("cpu_s_per_hour_min", ...).

#include "BenchInstance.h"
#include "BenchSpread.h"

#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/ConfigStringList.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"
#include "modules/BassStreaming/BassStreamingEncoder.h"
#include "modules/BassStreaming/InternalServerEncoderConnection.h"
#include "Platform/Sound/Render/PushStream.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int cRate = 44100;

// The no-audio output the encoder plays on, as the audio module's settings give it.
class TStreamingBenchBassManager final : public IBassManager {
public:
    TBassOptions GetOptions() override { return {}; }
    int GetDefaultRecordingPrebufferLength() override { return 0; }
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override { return fDevice; }
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr&) override { return 0; }
    TNetworkOptions GetNetworkOptions() override { return {}; }
    IBassMixerPlaybackDevicePtr fDevice;
};

// A tone with noise under it, the same frames for every caller that starts from 0.
struct TProgramAudio {
    std::uint64_t Frame = 0;
    std::uint32_t Noise = 12345;
    void Fill(float* oBuffer, std::size_t iFrames) {
        for (std::size_t f = 0; f < iFrames; ++f, ++Frame) {
            const double tone = 0.3 * std::sin(2 * M_PI * 440.0 * double(Frame) / cRate);
            for (int c = 0; c < 2; ++c) {
                Noise = Noise * 1664525u + 1013904223u;
                oBuffer[f * 2 + std::size_t(c)] =
                    float(tone + 0.1 * (double(Noise >> 8) / double(1 << 24) - 0.5));
            }
        }
    }
};

double CpuSeconds(int iWho) {
    rusage usage{};
    getrusage(iWho, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QStringList EncoderCommands() {
    return {TBaseBassEncEncoderConnection::BuildCommandLine(TBassStreamingFormat::sfMP3,
                                                            TAudioMode::amJointStereo, cRate, 128, QString()),
            TBaseBassEncEncoderConnection::BuildCommandLine(TBassStreamingFormat::sfOpus,
                                                            TAudioMode::amJointStereo, cRate, 64, QString())};
}

// 16-bit samples of iFrames frames of iAudio, as the encoders' command lines take them.
void FillPcm(TProgramAudio& iAudio, std::vector<float>& ioBlock, QByteArray& oPcm, std::size_t iFrames) {
    ioBlock.resize(iFrames * 2);
    iAudio.Fill(ioBlock.data(), iFrames);
    oPcm.resize(qsizetype(ioBlock.size()) * 2);
    auto* out = reinterpret_cast<std::int16_t*>(oPcm.data());
    for (std::size_t i = 0; i < ioBlock.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(ioBlock[i], -1.0f, 1.0f) * 32767.0f));
}

// The frames of one pass of the mix, and the wall-clock time by which pass iPass is due.
constexpr std::size_t cPass = cRate / 10;
std::chrono::steady_clock::time_point PassDue(std::chrono::steady_clock::time_point iStart,
                                              std::size_t iPass) {
    return iStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(double((iPass + 1) * cPass) / cRate / 20.0));
}

std::unique_ptr<QProcess> StartEncoder(const QString& iCommand) {
    QStringList arguments = QProcess::splitCommand(iCommand);
    auto process = std::make_unique<QProcess>();
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(arguments.takeFirst(), arguments);
    process->waitForStarted(-1);
    return process;
}

// lame and opusenc, one after the other, on iSeconds of the program audio in a raw file.
double EncodersAloneFromAFile(double iSeconds, const QString& iFolder) {
    const QString raw = iFolder + QStringLiteral("/program.raw");
    {
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        TProgramAudio audio;
        std::vector<float> block;
        QByteArray pcm;
        for (double done = 0; done < iSeconds; done += 1) {
            FillPcm(audio, block, pcm, std::size_t(cRate));
            file.write(pcm);
        }
    }
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    for (const QString& command : EncoderCommands()) {
        QStringList arguments = QProcess::splitCommand(command);
        QProcess process;
        process.setStandardInputFile(raw);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(arguments.takeFirst(), arguments);
        process.waitForFinished(-1);
    }
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

// lame and opusenc at once on iSeconds of the program audio, fed through their pipes a pass
// of the mix at a time at the mix's pace.
double EncodersAlonePaced(double iSeconds) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString& command : EncoderCommands())
        processes.push_back(StartEncoder(command));
    TProgramAudio audio;
    std::vector<float> block;
    QByteArray pcm;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t pass = 0; double(pass * cPass) < iSeconds * cRate; ++pass) {
        FillPcm(audio, block, pcm, cPass);
        for (const auto& process : processes)
            process->write(pcm);
        for (const auto& process : processes)
            while (process->bytesToWrite() > 0 && process->waitForBytesWritten(-1)) {
            }
        std::this_thread::sleep_until(PassDue(start, pass));
    }
    for (const auto& process : processes) {
        process->closeWriteChannel();
        process->waitForFinished(-1);
    }
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

// The encoder mix with two connections, iSeconds of the program audio through it: the CPU
// time of the whole (this process and its encoder programs), and of this process alone in oOwn.
double EncoderMix(double iSeconds, double& oOwn) {
    const auto instance = BenchInstance();
    const auto manager = std::make_shared<TStreamingBenchBassManager>();
    {
        auto lock = instance->LockClients();
        instance->GetClients()->AddStrong(manager);
    }
    const auto mixer = CreateObject<TBassNoAudioMixer>(instance, 500, 100, TNullClock::ncDriven);
    manager->fDevice = CreateObject<TBassMixerPlaybackDevice>(instance, mixer, 0, 0, 2, 1, cNoAudioDeviceID,
                                                              cNoAudioDeviceID,
                                                              QStringLiteral("No audio output"), QString());
    auto encoder = CreateObject<TBassStreamingEncoder>(instance);
    encoder->SetLocalOutputEnabled(false);
    auto audio = std::make_shared<TProgramAudio>();
    encoder->AcquirePlaybackDevice(int(TEncoderInput::eiPlayer))
        ->AddSource(TProcStream::Create(cRate, 2,
                                        [audio](float* oBuffer, std::size_t iFrames, bool&) {
                                            audio->Fill(oBuffer, iFrames);
                                            return iFrames;
                                        }),
                    0);
    std::vector<std::shared_ptr<TInternalServerEncoderConnection>> connections;
    for (const char* format : {"MP3", "Opus"}) {
        auto connection = CreateObject<TInternalServerEncoderConnection>(instance);
        auto values = std::make_shared<TConfigStringList>();
        values->WriteString(QStringLiteral("Format"), QString::fromLatin1(format));
        values->WriteString(QStringLiteral("Bitrate"), QString::fromLatin1(format[0] == 'M' ? "128" : "64"));
        values->WriteString(QStringLiteral("Hostname"), QStringLiteral("127.0.0.1"));
        values->WriteString(QStringLiteral("Port"), QStringLiteral("0"));
        connection->SetConfig(values);
        encoder->GetConnections()->Add(connection);
        connections.push_back(connection);
    }
    const double ownBefore = CpuSeconds(RUSAGE_SELF);
    const double before = ownBefore + CpuSeconds(RUSAGE_CHILDREN);
    for (const auto& connection : connections)
        connection->SetActive(true);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t pass = 0; double(pass * cPass) < iSeconds * cRate; ++pass) {
        mixer->Render(cPass);
        std::this_thread::sleep_until(PassDue(start, pass));
    }
    // Stopping waits for each program to finish its stream and reaps it.
    for (const auto& connection : connections)
        connection->SetActive(false);
    oOwn = CpuSeconds(RUSAGE_SELF) - ownBefore;
    const double used = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - before;
    connections.clear();
    encoder.reset();
    return used;
}

void BM_MP3AndOpusFromTheEncoderMix(benchmark::State& state) {
    const double seconds = double(state.range(0));
    const double perHour = 3600.0 / seconds;
    QTemporaryDir folder;
    std::vector<double> fromFiles, paceds, owns, ourss;
    for (auto _ : state) {
        fromFiles.push_back(EncodersAloneFromAFile(seconds, folder.path()));
        paceds.push_back(EncodersAlonePaced(seconds));
        double own = 0;
        ourss.push_back(EncoderMix(seconds, own));
        owns.push_back(own);
    }
    const double ours = ReportMeanAndSpread(state, "cpu_s_per_hour", ourss, perHour);
    // What of it the mix, its effects and the sinks' writers took, beside the encoders.
    ReportMeanAndSpread(state, "mix_process_cpu_s_per_hour", owns, perHour);
    const double paced = ReportMeanAndSpread(state, "encoders_alone_cpu_s_per_hour", paceds, perHour);
    const double fromFile =
        ReportMeanAndSpread(state, "encoders_from_file_cpu_s_per_hour", fromFiles, perHour);
    state.counters["ratio"] = paced > 0 ? ours / paced : 0;
    state.counters["ratio_against_file"] = fromFile > 0 ? ours / fromFile : 0;
}

} // namespace

// Ten minutes of audio; the target is a ratio of at most 1.2 against the encoders fed at the same pace.
BENCHMARK(BM_MP3AndOpusFromTheEncoderMix)->Arg(600)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
