/*
 * Turns the stored stream settings into an encoder's command line and runs such a line on a
 * signal. GetCommandLine takes the sample rate from the connection's own mixer and passes it with
 * the settings to BuildCommandLine, which uses no state of the object. The mixer exists only
 * between attaching to and detaching from a master, so asking for the rate or the command line at
 * any other time throws. StartEncoder turns a sound error into a message that quotes the command.
 */
#include "modules/BassStreaming/BaseBassEncEncoderConnection.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Module/BassAudioError.h"

#include <QProcess>

TBaseBassEncEncoderConnection::TBaseBassEncEncoderConnection(const IInstanceDataPtr& iInstance)
    : TBaseEncoderConnection(iInstance) {
    // Must be set before a master is attached, as SetEncoderStream sizes the mixer by it. The
    // opusenc line states two raw channels whatever the mode, so another count here would garble
    // its input.
    fForcedChannelCount = 2;
}

TBassStreamingFormats TBaseBassEncEncoderConnection::GetAllowedAudioFormats() {
    return TBassStreamingFormats::All();
}

QString TBaseBassEncEncoderConnection::BuildCommandLine(TBassStreamingFormat iFormat, TAudioMode iMode,
                                                        int iSampleRate, int iBitrate,
                                                        const QString& iOptions) {
    const bool mono = iMode == TAudioMode::amMono;
    switch (iFormat) {
    case TBassStreamingFormat::sfMP3: {
        // With raw input, lame needs -a to mix two channels down; "m" alone would read the data as
        // mono.
        const QString mode = mono                            ? QStringLiteral("m -a")
                             : iMode == TAudioMode::amStereo ? QStringLiteral("s")
                                                             : QStringLiteral("j");
        // The options go in last, so a "%1" typed by the user is not taken for a placeholder.
        // Stereo at 44100 Hz and 128 gives "lame -m s -r -s 44100 -b 128", the options and "-".
        return QStringLiteral("lame -m %1 -r -s %2 -b %3 %4 -")
            .arg(mode)
            .arg(iSampleRate)
            .arg(iBitrate)
            .arg(iOptions);
    }
    case TBassStreamingFormat::sfOggVorbis:
        // The same number as minimum and maximum holds the bit rate steady.
        return QStringLiteral("oggenc -r -R %1 -m %2 -M %3 %4 %5 -")
            .arg(iSampleRate)
            .arg(iBitrate)
            .arg(iBitrate)
            .arg(mono ? QStringLiteral("--downmix") : QString(), iOptions);
    case TBassStreamingFormat::sfOpus:
        return QStringLiteral("opusenc --raw --raw-bits 16 --raw-rate %1 --raw-chan 2 --bitrate %2 %3 %4 - -")
            .arg(iSampleRate)
            .arg(iBitrate)
            .arg(mono ? QStringLiteral("--downmix-mono") : QString(), iOptions);
    case TBassStreamingFormat::sfCustom:
        return iOptions;
    }
    return iOptions;
}

QString TBaseBassEncEncoderConnection::MimeTypeOf(TBassStreamingFormat iFormat, const QString& iCustom) {
    switch (iFormat) {
    case TBassStreamingFormat::sfMP3:
        return QStringLiteral("audio/mpeg");
    case TBassStreamingFormat::sfOggVorbis:
        return QStringLiteral("application/ogg");
    case TBassStreamingFormat::sfOpus:
        return QStringLiteral("audio/ogg");
    case TBassStreamingFormat::sfCustom:
        return iCustom;
    }
    return iCustom;
}

int TBaseBassEncEncoderConnection::GetStreamSamplerate() {
    TReadLocker lock(*this);
    if (!fDownmix)
        throw EMessage(Translate("Error determining stream samplerate for encoder %1: %2")
                           .arg(DoGetCaption(), BassErrorText(BassErrorCode(TSoundError::seNotAvailable))));
    return fDownmix->Info().SampleRate;
}

QString TBaseBassEncEncoderConnection::GetCommandLine() {
    // Throws while detached, so even the custom format, which ignores the rate, has no command
    // line then.
    const int rate = GetStreamSamplerate();
    TReadLocker lock(*this);
    return BuildCommandLine(fAudioFormat, fMode, rate, fBitrate, fEncoderOptions);
}

TStreamEncoderPtr TBaseBassEncEncoderConnection::StartEncoder(const TSoundChannelPtr& iSignal,
                                                              const QString& iCommandLine,
                                                              TStreamEncoder::TNotifyProc iNotify) {
    if (!iSignal)
        throw EMessage(Translate("Error starting encoding process \"%1\": %2")
                           .arg(iCommandLine, BassErrorText(BassErrorCode(TSoundError::seNotAvailable))));
    try {
        return TStreamEncoder::Start(iSignal, iCommandLine, std::move(iNotify));
    } catch (const ESoundError& error) {
        // Splitting respects quotes, so a quoted path with spaces stays one word. An empty
        // command, such as a custom format without options, yields no words, hence the test before
        // first().
        const QStringList words = QProcess::splitCommand(iCommandLine);
        // The program is named as the system would look for it.
        const QString reason =
            error.Code() == TSoundError::seFileOpen || error.Code() == TSoundError::seParameter
                ? Translate("%1 missing?").arg(words.isEmpty() ? QString() : words.first())
                : BassErrorText(BassErrorCode(error.Code()));
        throw EMessage(Translate("Error starting encoding process \"%1\": %2").arg(iCommandLine, reason));
    }
}
