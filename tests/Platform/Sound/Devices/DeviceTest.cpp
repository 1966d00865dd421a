#include "Platform/Sound/AlsaTestCard.h"
#include "Platform/Sound/Devices/NativeDevice.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Devices/PulseDevice.h"
#include "Platform/Sound/Devices/PulseServer.h"
#include "Platform/Sound/Devices/SoundDevices.h"
#include "Platform/Sound/NicePrivilege.h"
#include "Platform/Sound/PulseTestServer.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace {
void ExpectWellFormed(const std::vector<TDeviceInfo>& iDevices) {
    ASSERT_FALSE(iDevices.empty());
    EXPECT_EQ(iDevices.front().Id, QStringLiteral("null:0"));
    std::set<QString> ids;
    for (const TDeviceInfo& d : iDevices) {
        SCOPED_TRACE(d.Id.toStdString());
        EXPECT_TRUE(ids.insert(d.Id).second) << "ids are unique";
        QString backend, name;
        ASSERT_TRUE(TSoundDevices::SplitId(d.Id, backend, name));
        EXPECT_EQ(backend, d.Backend);
        EXPECT_GT(d.Channels, 0);
        EXPECT_GT(d.SampleRate, 0);
    }
}

// Which thread renders a channel, taken from inside its passes, and whether that thread is
// gone: a device whose render thread ended renders nothing more.
class TRenderThreadWatch {
public:
    void Watch(TSoundChannel& ioChannel) {
        ioChannel.SetDsp([this](float*, size_t, int) { fThread.store(pid_t(syscall(SYS_gettid))); }, 0);
    }
    // Waits (with the fixtures' bound) until the thread that last rendered has ended.
    bool WaitUntilEnded() const {
        const pid_t thread = fThread.load();
        return thread > 0 && WaitForState([&] {
                   return !QFileInfo::exists(QStringLiteral("/proc/self/task/%1").arg(thread));
               });
    }

private:
    std::atomic<pid_t> fThread{0};
};

std::vector<QString> Ids(const std::vector<TDeviceInfo>& iDevices) {
    std::vector<QString> ids;
    for (const TDeviceInfo& d : iDevices)
        ids.push_back(d.Id);
    return ids;
}
} // namespace

TEST(SoundDevices, EnumerationListsTheNullDeviceAndWellFormedIds) {
    ExpectWellFormed(TSoundDevices::Outputs());
    ExpectWellFormed(TSoundDevices::Inputs());
    // Enumeration is repeatable: the same ids in the same order.
    EXPECT_EQ(Ids(TSoundDevices::Outputs()), Ids(TSoundDevices::Outputs()));
}

TEST(SoundDevices, OpenOutputByIdAndRefusesUnknownIds) {
    auto null = TSoundDevices::OpenOutput(QStringLiteral("null:0"), 48000, 2, {1024, 256});
    ASSERT_TRUE(null);
    EXPECT_EQ(null->Info().Backend, QStringLiteral("null"));
    EXPECT_EQ(null->Buffer().PeriodFrames, 256);
    null->Play(ToneStream(48000, 2, 440.0, 0.25));
    EXPECT_NEAR(WaitForLevel([&](float* o) { return null->Levels(o); }, 0.2f, [&] { return null->FramesRendered(); }, 48000), 0.25f, 0.01f);
    for (const char* id : {"nocolon", ":empty", "bogus:device", "native:no such device here"})
        EXPECT_THROW(TSoundDevices::OpenOutput(QString::fromLatin1(id), 48000, 2), ESoundError) << id;
}

// The native devices are ALSA's as PortAudio names them: the test card's output and input
// (and the default that plays and records on them) keep their ids across enumerations, each
// listed in its own direction only.
TEST(NativeDevice, TestCardIsListedByStableIds) {
    TAlsaTestCard card;
    if (!TAlsaTestCard::Opens(false) || !TAlsaTestCard::Opens(true))
        SOUND_BACKEND_UNAVAILABLE("ALSA opens not even its own plug-ins here");
    const QString output = QStringLiteral("native:") + TAlsaTestCard::OutputName();
    const QString input = QStringLiteral("native:") + TAlsaTestCard::InputName();
    const QString byDefault = QStringLiteral("native:default");
    auto native = [](const std::vector<TDeviceInfo>& iDevices) {
        std::map<QString, TDeviceInfo> byId;
        for (const TDeviceInfo& d : iDevices)
            if (d.Backend == QStringLiteral("native"))
                byId[d.Id] = d;
        return byId;
    };
    const auto outputs = native(TSoundDevices::Outputs());
    const auto inputs = native(TSoundDevices::Inputs());
    ASSERT_TRUE(outputs.count(output));
    ASSERT_TRUE(inputs.count(input));
    EXPECT_FALSE(outputs.count(input));
    EXPECT_FALSE(inputs.count(output));
    EXPECT_EQ(outputs.at(output).Name, TAlsaTestCard::OutputName());
    EXPECT_GE(outputs.at(output).Channels, 2);
    EXPECT_FALSE(outputs.at(output).IsDefault);
    ASSERT_TRUE(outputs.count(byDefault));
    ASSERT_TRUE(inputs.count(byDefault));
    EXPECT_TRUE(outputs.at(byDefault).IsDefault);
    EXPECT_TRUE(inputs.at(byDefault).IsDefault);
    EXPECT_EQ(Ids(TNativeDevice::Outputs()), Ids(TNativeDevice::Outputs()));
    EXPECT_EQ(Ids(TNativeDevice::Inputs()), Ids(TNativeDevice::Inputs()));
}

// A tone on the default native output reaches the test card's file at its level and
// frequency; the card has no clock, so the output runs as fast as it renders (and may render
// seconds of silence before the tone joins: the whole file is read).
TEST(NativeDevice, ToneShowsOnTheLevelMeter) {
    TAlsaTestCard card;
    if (!TAlsaTestCard::Opens(false))
        SOUND_BACKEND_UNAVAILABLE("ALSA opens not even its own plug-ins here");
    constexpr int rate = 48000;
    auto device = TNativeDevice::Open(QString(), rate, 2, {2048, 512});
    EXPECT_EQ(device->Info().Id, QStringLiteral("native:default"));
    EXPECT_GT(device->Buffer().BufferFrames, 0);
    const int period = device->Buffer().PeriodFrames;
    auto tone = ToneStream(rate, 2, 440.0, 0.5);
    TRenderThreadWatch renderer;
    renderer.Watch(*tone);
    device->Play(tone);
    // The meter shows the last whole window of 1/100 s: once the tone has made two windows and
    // a pass more than that, the last window the output metered holds nothing but the tone.
    ASSERT_TRUE(WaitForState([&] { return tone->Position() >= uint64_t(2 * rate / 100 + 2 * period); }));
    float levels[cMaxChannels] = {};
    device->Levels(levels);
    EXPECT_NEAR(levels[0], 0.5f, 0.01f);
    // A second of tone, and what the backend's buffer holds when the stream stops (lost then).
    ASSERT_TRUE(WaitForState(
        [&] { return tone->Position() >= uint64_t(rate + 2 * device->Buffer().BufferFrames + 2 * period); }));
    device->Close();
    const uint64_t passes = device->RenderPasses();
    ASSERT_TRUE(renderer.WaitUntilEnded()) << "a closed device stops its render thread";
    EXPECT_EQ(device->RenderPasses(), passes) << "a closed device renders nothing";

    // The file holds silence until the tone joined the mixer, then the tone on both channels.
    const std::vector<float> played = card.Played(size_t(2) * device->FramesRendered());
    const auto onset = std::find_if(played.begin(), played.end(), [](float v) { return v != 0.0f; });
    const size_t from = size_t(onset - played.begin()) / 2;
    ASSERT_GE(played.size() / 2, from + rate) << "a second of tone was played";
    const TToneMeasure measured = MeasureTone(played.data() + 2 * from, rate, 2);
    EXPECT_NEAR(measured.Crossings, 440, 2);
    EXPECT_NEAR(measured.Peak, 0.5f, 0.001f);
    for (size_t f = from; f < from + rate; ++f)
        ASSERT_EQ(played[2 * f], played[2 * f + 1]) << f;
}

// Control threads may enumerate and open native devices at the same time, though PortAudio
// itself is not made for it.
TEST(NativeDevice, ControlThreadsEnumerateAndOpenAtOnce) {
    TAlsaTestCard card;
    if (!TAlsaTestCard::Opens(false))
        SOUND_BACKEND_UNAVAILABLE("ALSA opens not even its own plug-ins here");
    const QString id = QStringLiteral("native:") + TAlsaTestCard::OutputName();
    std::atomic<int> listed{0}, played{0};
    auto work = [&] {
        for (int i = 0; i < 10; ++i) {
            const std::vector<QString> ids = Ids(TSoundDevices::Outputs());
            listed += std::find(ids.begin(), ids.end(), id) != ids.end();
            auto device = TSoundDevices::OpenOutput(id, 48000, 2, {2048, 512});
            played += WaitForState([&] { return device->FramesRendered() > 0; });
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(listed.load(), 40);
    EXPECT_EQ(played.load(), 40);
}

TEST(PulseDevice, NullSinkIsListedAndPlaysATone) {
    TPulseTestServer server;
    if (!server.Failure().isEmpty())
        SOUND_BACKEND_UNAVAILABLE(server.Failure().toStdString());
    const QString id = QStringLiteral("pulse:") + TPulseTestServer::Sink();
    bool listed = false;
    for (const TDeviceInfo& d : TPulseServer::Outputs(server.Address()))
        if (d.Id == id) {
            listed = true;
            EXPECT_TRUE(d.IsDefault);
            EXPECT_EQ(d.Channels, 2);
            EXPECT_EQ(d.SampleRate, 44100);
        }
    EXPECT_TRUE(listed);
    bool monitorListed = false;
    for (const TDeviceInfo& d : TPulseServer::Inputs(server.Address()))
        monitorListed |= d.Id == id + QStringLiteral(".monitor") && d.IsLoopback;
    EXPECT_TRUE(monitorListed);

    auto device = TPulseDevice::Open(TPulseTestServer::Sink(), 44100, 2, {4410, 441}, server.Address());
    EXPECT_EQ(device->Info().Id, id);
    EXPECT_EQ(device->Buffer().PeriodFrames, 441);
    auto tone = ToneStream(44100, 2, 440.0, 0.5);
    TRenderThreadWatch renderer;
    renderer.Watch(*tone);
    device->Play(tone);
    EXPECT_NEAR(WaitForLevel([&](float* o) { return device->Levels(o); }, 0.4f, [&] { return device->FramesRendered(); }, 44100), 0.5f, 0.01f);
    device->Close();
    const uint64_t passes = device->RenderPasses();
    ASSERT_TRUE(renderer.WaitUntilEnded()) << "a closed device stops its render thread";
    EXPECT_EQ(device->RenderPasses(), passes) << "a closed device renders nothing";
    EXPECT_THROW(TPulseDevice::Open(QStringLiteral("no_such_sink"), 44100, 2, {}, server.Address()), ESoundError);
}

namespace {
struct TObservedScheduling {
    int Policy = -1;
    int Priority = -1;
};

// Plays a tone on a real-time null output and reads the render thread's scheduling from inside
// a pass, once the device has reported how it scheduled that thread (two syncs delivered on
// the sync thread: the report is made between them).
TObservedScheduling ObserveRenderThread(TOutputDevice& ioDevice) {
    std::atomic<int> policy{-1}, priority{-1};
    std::atomic<int> delivered{0};
    auto tone = ToneStream(48000, 2, 440.0, 0.25);
    tone->SetDsp(
        [&](float*, size_t, int) {
            int p = 0;
            sched_param param{};
            pthread_getschedparam(pthread_self(), &p, &param);
            priority.store(param.sched_priority);
            policy.store(p);
        },
        0);
    for (uint64_t at : {4800u, 9600u})
        tone->SetSync(TSyncType::stPosition, at, 0, [&](const TSyncEvent&) {
            delivered.fetch_add(1);
            delivered.notify_all();
        });
    ioDevice.Play(tone);
    for (int seen = delivered.load(); seen < 2; seen = delivered.load())
        delivered.wait(seen);
    ioDevice.Stop(tone);
    return {policy.load(), priority.load()};
}
} // namespace

// The render thread of a real-time output runs with real-time scheduling where the process may
// have it, and otherwise says so in one reported line; what the device reports is what the
// thread has. Without the privilege to raise its priority (and without a real-time limit), a
// thread takes the fallback.
TEST(OutputDevice, RenderThreadAsksForRealTimeScheduling) {
    for (const bool privileged : {true, false}) {
        SCOPED_TRACE(privileged ? "as the process may" : "without CAP_SYS_NICE");
        TSoundLogCapture log;
        TRenderScheduling reported;
        TObservedScheduling observed;
        std::thread owner([&] {
            if (!privileged) {
                ASSERT_TRUE(DropNicePrivilege());
            }
            auto device = TNullDevice::Create(48000, 2, TNullClock::ncRealTime, {256, 256});
            observed = ObserveRenderThread(*device);
            ASSERT_TRUE(device->RenderThreadScheduled());
            reported = device->RenderThreadScheduling();
        });
        owner.join();
        const QStringList lines = log.Matching(QStringLiteral("no real-time scheduling"));
        if (reported.RealTime) {
            EXPECT_TRUE(observed.Policy == SCHED_FIFO || observed.Policy == SCHED_RR) << observed.Policy;
            EXPECT_EQ(observed.Priority, reported.Priority);
            EXPECT_GT(reported.Priority, 0);
            EXPECT_TRUE(lines.isEmpty());
        } else {
            EXPECT_EQ(observed.Policy, SCHED_OTHER);
            ASSERT_EQ(lines.size(), 1) << log.Lines().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(lines.front().contains(QStringLiteral("No sound"))) << lines.front().toStdString();
        }
        rlimit limit{};
        getrlimit(RLIMIT_RTPRIO, &limit);
        if (!privileged && limit.rlim_cur == 0) {
            EXPECT_FALSE(reported.RealTime);
        }
    }
}
