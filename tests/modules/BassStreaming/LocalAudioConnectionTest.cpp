#include "modules/BassStreaming/LocalAudioEncoderConnection.h"

#include "StreamingFixture.h"

#include <gtest/gtest.h>

namespace {

class LocalAudioConnectionTest : public StreamingFixture {};

} // namespace

// A device that is not in the list (an empty ID too) is an error entry and ecsError, and
// the signal stays on the silent mixer; a listed output is played on.
TEST_F(LocalAudioConnectionTest, AnUnknownDeviceIsAnErrorAndAKnownOneIsPlayed) {
    MakeEncoder();
    TLogWatcher log(fInstance);
    const auto missing = AddConnection<TLocalAudioEncoderConnection>({});
    missing->SetActive(true);
    EXPECT_EQ(missing->GetState(), TEncoderConnectionState::ecsError);
    missing->SetActive(false);
    EXPECT_EQ(missing->GetState(), TEncoderConnectionState::ecsDisconnected);
    log.SettledLines();
    EXPECT_TRUE(Logged(log, "Unknown playback device: ")) << LogTexts(log).join('\n').toStdString();

    const auto played = AddConnection<TLocalAudioEncoderConnection>({{"PlaybackDevice", "NOAUDIO"}});
    EXPECT_EQ(played->GetPlaybackDevice(), "NOAUDIO");
    played->SetActive(true);
    EXPECT_EQ(played->GetState(), TEncoderConnectionState::ecsConnected);
    // Unmuted: the no-audio output (which the test renders) plays the tone of both
    // connections, the failed one's too, which the silent mixer pulls.
    const std::vector<float> out = Render(3 * cPass);
    EXPECT_NEAR(Rms(out, 2 * cPass, 4400, 0), 2 * 0.5 / std::sqrt(2.0), 0.01);
    played->SetActive(false);
    EXPECT_EQ(played->GetState(), TEncoderConnectionState::ecsDisconnected);
}
