/*
 * Checks how failures of the sound library turn into BASS-style messages. A reason of type
 * TSoundError maps to a numeric code, the code to a text, and the raised error puts the name of
 * the call in front. BassCheck runs a callable and either passes its result on or raises that
 * error, while RaiseBassError raises it directly.
 */
#include "modules/BassAudio/Module/BassAudioError.h"

#include "Classes/TestSupport.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <gtest/gtest.h>

namespace {

TEST(BassAudioError, EachCodeHasItsTextAndOthersTheirNumber) {
    EXPECT_EQ(BassErrorText(41), "unsupported file format (BASS error 41)");
    EXPECT_EQ(BassErrorText(38), "the channel is a \"decoding channel\" (BASS error 38)");
    EXPECT_EQ(BassErrorText(4001), "BPM/Beat detection is in use (BASS error 4001)");
    // Codes without a text fall back to the bare number, with no parentheses; a negative code
    // keeps its sign.
    EXPECT_EQ(BassErrorText(10), "BASS error 10");
    EXPECT_EQ(BassErrorText(-1), "BASS error -1");
}

TEST(BassAudioError, ARefusalOfTheSoundLibraryBecomesAnErrorOfTheNamedCall) {
    EXPECT_EQ(ErrorOf([] {
                  BassCheck(QStringLiteral("BASS_StreamCreateFile"), [] {
                      return TDecodeStream::CreateFile(QStringLiteral("/nonexistent/file.mp3"));
                  });
              }),
              "BASS_StreamCreateFile: can't open the file (BASS error 2)");
    // One channel above cMaxChannels is refused as a format, hence code 41 and not a parameter
    // error.
    EXPECT_EQ(ErrorOf([] {
                  BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"),
                            [] { return TMixerStream::Create(44100, cMaxChannels + 1, 0); });
              }),
              "BASS_Mixer_StreamCreate: unsupported file format (BASS error 41)");
    // ErrorOf compares only the message, so the exception type is checked separately.
    EXPECT_THROW(RaiseBassError(QStringLiteral("BASS_ChannelSetPosition"), TSoundError::sePosition),
                 EBassAudio);
    EXPECT_EQ(
        ErrorOf([] { RaiseBassError(QStringLiteral("BASS_ChannelSetPosition"), TSoundError::sePosition); }),
        "BASS_ChannelSetPosition: invalid position (BASS error 7)");
    // A call that succeeds hands its result through.
    EXPECT_EQ(
        BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), [] { return TMixerStream::Create(48000, 2, 0); })
            ->Info()
            .SampleRate,
        48000);
}

// Relies on the fallback's form: a known text ends with its number, as in "invalid position (BASS
// error 7)", so one that starts with "BASS error" means the reason's code has no text. A new
// reason is covered only once it is added to this list.
TEST(BassAudioError, EveryReasonOfTheSoundLibraryHasATextOfItsOwn) {
    for (TSoundError reason : {TSoundError::seFileOpen, TSoundError::seFormat, TSoundError::seParameter,
                               TSoundError::sePosition, TSoundError::seDevice, TSoundError::seNotAvailable,
                               TSoundError::seFull, TSoundError::seNetwork, TSoundError::seEncoder})
        EXPECT_FALSE(BassErrorText(BassErrorCode(reason)).startsWith(QStringLiteral("BASS error")))
            << int(reason);
}

} // namespace
