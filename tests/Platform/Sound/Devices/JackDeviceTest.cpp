#include "Platform/Sound/Devices/JackDevice.h"
#include "Platform/Sound/Devices/JackClient.h"
#include "Platform/Sound/Devices/JackInput.h"
#include "Platform/Sound/Devices/SoundDevices.h"
#include "Platform/Sound/JackTestServer.h"
#include "Platform/Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

// A tone played on a JACK output shows on the output's level meter.
TEST(JackDevice, ToneShowsOnTheLevelMeter) {
    TJackTestServer server;
    if (!server.Failure().isEmpty())
        SOUND_BACKEND_UNAVAILABLE(server.Failure().toStdString());
    auto device = TJackDevice::Open(QStringLiteral("sound_tests"), 2, server.Name());
    EXPECT_EQ(device->Info().SampleRate, 48000);
    EXPECT_EQ(device->Buffer().PeriodFrames, 256);
    device->Play(ToneStream(48000, 2, 440.0, 0.5));
    float levels[cMaxChannels] = {};
    EXPECT_NEAR(WaitForLevel([&](float* oLevels) { return device->Levels(oLevels); }, 0.4f, [&] { return device->FramesRendered(); }, 48000), 0.5f, 0.01f);
    device->Levels(levels);
    EXPECT_NEAR(levels[1], 0.5f, 0.01f);
    EXPECT_GT(device->RenderPasses(), 0u);
}

// A tone played to a JACK output port connected to the first input port is recorded back at
// its level and frequency; the second input port, left unconnected, records silence.
TEST(JackInput, RecordsAToneFromAConnectedOutput) {
    TJackTestServer server;
    if (!server.Failure().isEmpty())
        SOUND_BACKEND_UNAVAILABLE(server.Failure().toStdString());
    auto input = TJackInput::Open(QStringLiteral("tone_in"), 2, server.Name());
    auto output = TJackDevice::Open(QStringLiteral("tone_out"), 1, server.Name());
    EXPECT_EQ(input->Info().Id, QStringLiteral("jack:") + server.Name());
    EXPECT_EQ(input->Info().Id, output->Info().Id);
    EXPECT_EQ(input->Info().SampleRate, 48000);
    EXPECT_EQ(input->Buffer().PeriodFrames, 256);
    EXPECT_EQ(input->Channel()->Info().SampleRate, 48000);
    ASSERT_TRUE(server.Connect(QStringLiteral("tone_out:out_1"), QStringLiteral("tone_in:in_1")));
    output->Play(ToneStream(48000, 1, 480.0, 0.5));
    EXPECT_NEAR(WaitForLevel([&](float* o) { return input->Levels(o); }, 0.45f, [&] { return input->FramesCaptured(); }, 48000), 0.5f, 0.01f);
    float levels[cMaxChannels] = {};
    ASSERT_EQ(input->Levels(levels), 2);
    EXPECT_EQ(levels[1], 0.0f);

    // What was recorded before the tone arrived is dropped first; then 0.1 s of the tone. Its
    // period is the usual distance between rising zero crossings: where a busy machine left
    // the output a period short, one distance is off, not the tone.
    std::vector<float> block(2 * 2 * 48000);
    input->Channel()->GetData(block.data(), input->Channel()->Queued());
    ASSERT_EQ(input->Channel()->GetData(block.data(), 4800), 4800u);
    std::vector<size_t> rising;
    float peak = 0, right = 0;
    for (size_t f = 0; f < 4800; ++f) {
        peak = std::max(peak, std::fabs(block[2 * f]));
        right = std::max(right, std::fabs(block[2 * f + 1]));
        if (f > 0 && block[2 * (f - 1)] < 0 && block[2 * f] >= 0)
            rising.push_back(f);
    }
    ASSERT_GE(rising.size(), 40u);
    std::vector<size_t> periods;
    for (size_t i = 1; i < rising.size(); ++i)
        periods.push_back(rising[i] - rising[i - 1]);
    std::nth_element(periods.begin(), periods.begin() + std::ptrdiff_t(periods.size() / 2), periods.end());
    EXPECT_NEAR(double(periods[periods.size() / 2]), 48000.0 / 480, 1);
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_EQ(right, 0.0f);
    EXPECT_EQ(input->FramesDropped(), 0u);
    output->Close();
    input->Close();
    EXPECT_TRUE(input->Channel()->GetData(block.data(), 2 * 48000) < 2 * 48000u);
    EXPECT_TRUE(input->Channel()->Ended());
}

// With the server as the default one, the enumeration lists it as "jack:default" in both
// directions, and that id opens it.
TEST(JackInput, DefaultServerIsListedAndOpensById) {
    TJackTestServer server;
    if (!server.Failure().isEmpty())
        SOUND_BACKEND_UNAVAILABLE(server.Failure().toStdString());
    const QByteArray previous = qgetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", server.Name().toUtf8());
    auto listed = [](const std::vector<TDeviceInfo>& iDevices) {
        return std::any_of(iDevices.begin(), iDevices.end(), [](const TDeviceInfo& d) {
            return d.Id == QStringLiteral("jack:default") && d.Backend == QStringLiteral("jack") && d.SampleRate == 48000;
        });
    };
    EXPECT_TRUE(listed(TSoundDevices::Inputs()));
    EXPECT_TRUE(listed(TSoundDevices::Outputs()));
    TInputDevicePtr input = TSoundDevices::OpenInput(QStringLiteral("jack:default"), 48000, 1);
    EXPECT_EQ(input->Info().Id, QStringLiteral("jack:default"));
    EXPECT_TRUE(WaitForState([&] { return input->FramesCaptured() >= 4800; }));
    input->Close();
    if (previous.isNull())
        qunsetenv("JACK_DEFAULT_SERVER");
    else
        qputenv("JACK_DEFAULT_SERVER", previous);
}

// A server that is not there is refused in words, not by the library's status bits.
TEST(JackClient, AServerThatIsNotThereIsNamedInWords) {
    for (const auto& call : std::vector<std::function<void()>>{
             [] { TJackClient::ServerFormat(QStringLiteral("ondalis-no-such-server")); },
             [] { TJackClient::PhysicalPorts(QStringLiteral("ondalis-no-such-server"), false); }}) {
        try {
            call();
            ADD_FAILURE() << "a server that does not run answered";
        } catch (const ESoundError& e) {
            EXPECT_EQ(e.Message().toStdString(), "No JACK server answers (no server could be reached)");
        }
    }
}
