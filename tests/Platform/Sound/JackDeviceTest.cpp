/*
 * Exercises a JACK output end to end against a real server process: the tone passes through the
 * device's rendering and comes back as peak levels. Where jackd is missing or lets no client in,
 * the test skips rather than fails.
 */
#include "Platform/Sound/JackDevice.h"
#include "SoundFixtures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

// Starts jackd with its dummy driver under a server name of its own, plays a tone on a JACK
// output and reads it back from the output's level meter.
TEST(JackDevice, ToneShowsOnTheLevelMeter) {
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty())
        GTEST_SKIP() << "jackd is not installed";
    // The process id keeps test programs that run at once from sharing a server.
    const QString server = QStringLiteral("ondalis_test_%1").arg(QCoreApplication::applicationPid());
    QProcess process;
    process.start(jackd, {QStringLiteral("-n"), server, QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"),
                          QStringLiteral("48000"), QStringLiteral("-p"), QStringLiteral("256")});
    if (!process.waitForStarted(5000))
        GTEST_SKIP() << "jackd could not start";
    TJackDevicePtr device;
    // A started process does not accept clients yet, so opening is retried: 50 tries with 100 ms
    // pauses, about five seconds, or less when jackd ends by itself.
    for (int attempt = 0; attempt < 50 && !device; ++attempt) {
        try {
            device = TJackDevice::Open(QStringLiteral("sound_tests"), 2, server);
        } catch (const ESoundError&) {
            if (process.state() != QProcess::Running)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!device) {
        process.kill();
        process.waitForFinished();
        GTEST_SKIP() << "no JACK server could start here: " << process.readAllStandardError().toStdString();
    }
    EXPECT_EQ(device->Info().SampleRate, 48000);
    EXPECT_EQ(device->Buffer().PeriodFrames, 256);
    device->Play(ToneStream(48000, 2, 440.0, 0.5));
    float levels[cMaxChannels] = {};
    // The wait fills the lambda's own buffer, not levels, hence the second read below.
    WaitForLevel([&](float* oLevels) { return device->Levels(oLevels); }, 0.4f);
    device->Levels(levels);
    EXPECT_NEAR(levels[0], 0.5f, 0.01f);
    EXPECT_NEAR(levels[1], 0.5f, 0.01f);
    EXPECT_GT(device->RenderPasses(), 0u);
    // Drops the test's hold on the device while its server still runs; only then is jackd told to
    // end.
    device.reset();
    process.terminate();
    process.waitForFinished(5000);
}
