/*
 * Attaches an encoder sink to a sound channel and, for whole files, pulls the decoded audio
 * through that channel. SetupEncoder turns the settings into a command, starts a WAV writer or an
 * external program and stores the byte rate. EncodeFileData builds on it: it opens the data as a
 * decode stream, sets up the sink, then reads blocks while WaitForEncoder holds the loop back to
 * the encoder's pace. Stopping the sink comes last and decides whether the conversion succeeded.
 */
#include "modules/BassAudio/Encoding/BassFileEncoder.h"

#include "Classes/FileData/FileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Encoding/EncoderCommand.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Decode/DecodeStream.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Frames decoded a step of a conversion (131072 bytes of float stereo).
constexpr size_t cConvertFrames = 16384;
// The progress scale counts tenths of a percent, so a position of 164 is shown as 16.4%.
constexpr int cProgressMax = 1000;

} // namespace

void WaitForEncoder(const TEncoderSink& iSink, std::uint64_t iFed, std::uint64_t iBytesPerSecond,
                    const std::function<bool()>& iStop) {
    // Frames the feed lost never reach the encoder: waiting for them would never end, and the
    // stop reports the loss.
    while (iFed > iSink.BytesWritten() + iBytesPerSecond && !iSink.Failed() && iSink.FramesDropped() == 0 &&
           !(iStop && iStop()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEncoderSinkPtr TBassFileEncoder::SetupEncoder(const IFileEncoderSettingsPtr& iSettings,
                                               const TSoundChannelPtr& iStream, QString& ioFilename,
                                               double iLimit, bool iPaused, std::function<void()> iEnded) {
    // Settings of another class, and a null pointer, both give null here and are refused.
    const auto settings = std::dynamic_pointer_cast<IBassFileEncoderSettings>(iSettings);
    if (!settings)
        throw EMessage(QStringLiteral("Invalid encoder settings class"));
    const TEncoderFileFormat format = settings->GetAudioFormat();
    const int bitrate = settings->GetBitrate();
    const TEncoderStereoMode mode = settings->GetMode();
    const QString options = settings->GetEncoderOptions();
    const QString extension = settings->GetExtension();
    // A custom format without an extension of its own leaves the name as it is.
    if (QFileInfo(ioFilename).suffix().isEmpty() && !extension.isEmpty())
        ioFilename += QLatin1Char('.') + extension;
    if (!iStream)
        throw EMessage(QStringLiteral("Error determining stream samplerate for %1").arg(ioFilename));
    const TChannelInfo info = iStream->Info();
    // Built only after the extension was added, because the command contains the final file name.
    const TEncoderCommand command =
        BuildEncoderCommand(format, mode, info.Channels, info.SampleRate, bitrate, options, ioFilename);

    const auto bytesPerSecond = TEncoderSink::BytesPerSecond(*iStream, command.SampleFormat);
    // Kept for GetBytesPerSecond, which EncodeFileData reads right after its set-up; each further
    // set-up on this object overwrites it.
    SetLocked(fBytesPerSecond, int(bytesPerSecond));
    TEncoderOptions encoderOptions;
    // At 176400 bytes per second a limit of 10 seconds becomes 1764000 bytes. Zero and negative
    // limits both mean no limit.
    encoderOptions.LimitBytes = iLimit > 0 ? std::uint64_t(double(bytesPerSecond) * iLimit) : 0;
    encoderOptions.Paused = iPaused;
    encoderOptions.Ended = std::move(iEnded);
    try {
        if (command.WavFile)
            return TEncoderSink::StartWavFile(iStream, ioFilename, command.SampleFormat, encoderOptions);
        return TEncoderSink::StartProcess(iStream, command.Arguments, command.SampleFormat, encoderOptions);
    } catch (const ESoundError& error) {
        // A file-open error counts as a missing program only when a program was to be started; for
        // a WAV file it concerns the output file. Formats other than MP3 and Ogg get the general
        // message below even then.
        const bool missing = error.Code() == TSoundError::seFileOpen && !command.WavFile;
        if (missing && (format == TEncoderFileFormat::effMP3 || format == TEncoderFileFormat::effOgg)) {
            if (format == TEncoderFileFormat::effMP3)
                fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("LAME_MISSING_NOTIFY"));
            throw EMessage(
                Translate("Error starting encoder process %1: %2")
                    .arg(command.CommandLine, Translate("%1 missing?").arg(command.Arguments.first())));
        }
        throw EMessage(Translate("Error starting encoder for %1: %2")
                           .arg(ioFilename, BassErrorText(BassErrorCode(error.Code()))));
    }
}

void TBassFileEncoder::EncodeFileData(const IFileEncoderSettingsPtr& iSettings, const IFileDataPtr& iData,
                                      QString& ioFilename, const IProgressIndicatorPtr& iProgress) {
    const IProgressIndicatorPtr progress =
        iProgress ? iProgress : std::make_shared<TDummyProgressIndicator>();
    const auto stream = std::make_shared<TFileDataStream>(iData);
    const TDecodeStreamPtr channel = BassCheck(QStringLiteral("BASS_StreamCreateFileUser"), [&] {
        return TDecodeStream::CreateUser(StreamFileProcs(stream));
    });
    // A negative length is refused before the encoder is started, so this failure starts no
    // program and creates no output file.
    const std::int64_t length = channel->Length();
    if (length < 0)
        RaiseBassError(QStringLiteral("BASS_ChannelGetLength"), TSoundError::seNotAvailable);
    // The sink has to be attached before the first GetData: it encodes what the channel renders
    // from then on, and the loop below never hands it a block itself.
    const TEncoderSinkPtr sink = SetupEncoder(iSettings, channel, ioFilename, 0, false);
    progress->SetTitle(Translate("Converting into %1").arg(ioFilename));
    progress->SetMax(cProgressMax);
    progress->StartProgress();
    std::vector<float> block(cConvertFrames * size_t(channel->Info().Channels));
    const std::uint64_t bytesPerSecond = std::uint64_t(GetBytesPerSecond());
    // Bytes of one frame in the encoder's sample format, not in the decoder's float format: 176400
    // bytes per second at 44100 Hz give 4.
    const std::uint64_t frameBytes = bytesPerSecond / std::uint64_t(channel->Info().SampleRate);
    try {
        std::uint64_t decoded = 0;
        while (!progress->WasCanceled() && !channel->Ended()) {
            const size_t got = channel->GetData(block.data(), cConvertFrames);
            decoded += got;
            // With a length of 100000 frames, the first 16384 give 163.84, rounded to 164. The
            // clamp covers streams that deliver more than their stated length, and a length of 0
            // shows a full bar instead of dividing by zero.
            const std::int64_t position =
                length > 0 ? std::clamp<std::int64_t>(
                                 std::llround(double(cProgressMax) * double(decoded) / double(length)), 0,
                                 cProgressMax)
                           : cProgressMax;
            progress->SetPosition(position);
            progress->SetCurrentItem(QStringLiteral("%1%").arg(double(position) / 10.0, 0, 'f', 1));
            // The total so far is converted to encoder bytes to be comparable with what the sink
            // has written. Without this wait the decoder could overrun the sink's buffer and
            // frames would be dropped.
            WaitForEncoder(*sink, decoded * frameBytes, bytesPerSecond);
            // A block that is not full is taken as the end of the data.
            if (got < cConvertFrames)
                break;
        }
    } catch (...) {
        // The indicator and the sink are both stopped before the exception goes on, so neither is
        // left running.
        progress->StopProgress();
        sink->Stop();
        throw;
    }
    // A cancelled conversion arrives here as well: the sink is stopped as usual, and the call
    // returns without an exception if that succeeds, leaving a file of what was encoded until
    // then.
    progress->StopProgress();
    // A program that failed or a file that could not be written is no converted file.
    if (!sink->Stop())
        throw EMessage(Translate("Error encoding %1: %2").arg(ioFilename, sink->Error()));
}
