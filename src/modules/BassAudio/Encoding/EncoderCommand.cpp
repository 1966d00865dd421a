/*
 * Turns a format, the shape of the audio and the operator's options into the command that encodes
 * one file. The branches for encoder programs build it twice from the same values, once as text to
 * show and once as an argument list to run, so a changed switch has to change in both. WAV output
 * names no program and sets a flag and a sample format instead. An unknown format raises an
 * exception, as does a channel count other than 1 or 2 for MP3 and MP2.
 */
#include "modules/BassAudio/Encoding/EncoderCommand.h"

#include "Classes/Object/Exceptions.h"

#include <QProcess>

namespace {

// lame's and twolame's "-m" value: one channel is mono whatever the mode asks.
QStringList MpegMode(TEncoderStereoMode iMode, int iChannels, bool iLame) {
    if (iChannels == 1)
        return {QStringLiteral("m")};
    if (iChannels != 2)
        throw EMessage(QStringLiteral("Invalid channel count %1 for %2")
                           .arg(iChannels)
                           .arg(iLame ? QStringLiteral("LAME") : QStringLiteral("TwoLAME")));
    switch (iMode) {
    case TEncoderStereoMode::esmMono:
        // Two arguments, which is why the function returns a list: the input has two channels, and
        // "-a" mixes them down to one.
        return {QStringLiteral("s"), QStringLiteral("-a")};
    case TEncoderStereoMode::esmStereo:
        return {QStringLiteral("j")};
    case TEncoderStereoMode::esmLRStereo:
        return {QStringLiteral("s")};
    case TEncoderStereoMode::esmMSStereo:
        // twolame has no forced mid/side mode, so it gets plain stereo.
        return {iLame ? QStringLiteral("f") : QStringLiteral("s")};
    case TEncoderStereoMode::esmDualMono:
        return {QStringLiteral("d")};
    }
    throw EMessage(QStringLiteral("Unhandled format"));
}

// The rate in kHz in its shortest decimal form: 44.1, 48, 22.05.
QString Kilohertz(int iSampleRate) {
    // The 'g' format drops trailing zeros, so 11025 gives "11.025" and 48000 gives "48".
    // QString::number ignores the locale, so the separator is a point everywhere.
    return QString::number(iSampleRate / 1000.0, 'g', 12);
}

// For the displayed text; the argument lists take the bare name, since quotes there would become
// part of it.
QString Quoted(const QString& iFilename) {
    return QLatin1Char('"') + iFilename + QLatin1Char('"');
}

} // namespace

TEncoderCommand BuildEncoderCommand(TEncoderFileFormat iFormat, TEncoderStereoMode iMode, int iChannels,
                                    int iSampleRate, int iBitrate, const QString& iOptions,
                                    const QString& iFilename) {
    TEncoderCommand command;
    // Blanks separate and double quotes group: -q 2 --tt "My Song" gives four arguments. Empty
    // options give an empty list and so add no argument.
    const QStringList options = QProcess::splitCommand(iOptions);
    const QString rate = QString::number(iSampleRate);
    const QString channels = QString::number(iChannels);
    const QString bitrate = QString::number(iBitrate);
    switch (iFormat) {
    case TEncoderFileFormat::effMP3: {
        const QStringList mode = MpegMode(iMode, iChannels, true);
        // The values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls, a "%1" inside the options or the file name would be taken for a marker.
        command.CommandLine = QStringLiteral("lame -m %1 -r --bitwidth 16 -s %2 -b %3 %4 - %5")
                                  .arg(mode.join(QLatin1Char(' ')), Kilohertz(iSampleRate), bitrate, iOptions,
                                       Quoted(iFilename));
        command.Arguments << QStringLiteral("lame") << QStringLiteral("-m") << mode << QStringLiteral("-r")
                          << QStringLiteral("--bitwidth") << QStringLiteral("16") << QStringLiteral("-s")
                          << Kilohertz(iSampleRate) << QStringLiteral("-b") << bitrate << options
                          << QStringLiteral("-") << iFilename;
        break;
    }
    case TEncoderFileFormat::effMP2: {
        // twolame takes raw input by its sample size, its rate in Hz and its channel count;
        // it knows no "--bitwidth" and would read "-s 44.1" as 44 Hz.
        const QStringList mode = MpegMode(iMode, iChannels, false);
        command.CommandLine =
            QStringLiteral("twolame -m %1 -r --samplesize 16 -s %2 -N %3 -b %4 %5 - %6")
                .arg(mode.join(QLatin1Char(' ')), rate, channels, bitrate, iOptions, Quoted(iFilename));
        command.Arguments << QStringLiteral("twolame") << QStringLiteral("-m") << mode << QStringLiteral("-r")
                          << QStringLiteral("--samplesize") << QStringLiteral("16") << QStringLiteral("-s")
                          << rate << QStringLiteral("-N") << channels << QStringLiteral("-b") << bitrate
                          << options << QStringLiteral("-") << iFilename;
        break;
    }
    case TEncoderFileFormat::effOgg: {
        // The stereo modes other than mono make no difference to oggenc's command.
        const bool mono = iMode == TEncoderStereoMode::esmMono;
        // The blank belongs to the "--downmix " text, so that without it the line reads "oggenc
        // -r" with a single blank.
        command.CommandLine = QStringLiteral("oggenc %1-r -C %2 -R %3 -b %4 %5 -o %6 -")
                                  .arg(mono ? QStringLiteral("--downmix ") : QString(), channels, rate,
                                       bitrate, iOptions, Quoted(iFilename));
        command.Arguments << QStringLiteral("oggenc");
        if (mono)
            command.Arguments << QStringLiteral("--downmix");
        command.Arguments << QStringLiteral("-r") << QStringLiteral("-C") << channels << QStringLiteral("-R")
                          << rate << QStringLiteral("-b") << bitrate << options << QStringLiteral("-o")
                          << iFilename << QStringLiteral("-");
        break;
    }
    case TEncoderFileFormat::effOpus: {
        const QString downmix =
            iMode == TEncoderStereoMode::esmMono ? QStringLiteral("--downmix-mono") : QString();
        command.CommandLine =
            QStringLiteral("opusenc --raw --raw-bits 16 --raw-rate %1 --raw-chan %2 --bitrate %3 %4 %5 - %6")
                .arg(rate, channels, bitrate, downmix, iOptions, Quoted(iFilename));
        command.Arguments << QStringLiteral("opusenc") << QStringLiteral("--raw")
                          << QStringLiteral("--raw-bits") << QStringLiteral("16")
                          << QStringLiteral("--raw-rate") << rate << QStringLiteral("--raw-chan") << channels
                          << QStringLiteral("--bitrate") << bitrate;
        // An empty string in the list would reach the program as an argument of its own, so the
        // switch is left out entirely. In the displayed text it merely leaves an extra blank.
        if (!downmix.isEmpty())
            command.Arguments << downmix;
        command.Arguments << options << QStringLiteral("-") << iFilename;
        break;
    }
    case TEncoderFileFormat::effWAV16:
    case TEncoderFileFormat::effWAV32:
        command.CommandLine = iFilename;
        command.WavFile = true;
        // The 16-bit format is fed integers and the 32-bit one floats; the encoder programs keep
        // the default of 16-bit PCM.
        command.SampleFormat =
            iFormat == TEncoderFileFormat::effWAV16 ? TEncoderFormat::efPcm16 : TEncoderFormat::efFloat;
        break;
    // Mode, channels, rate and bit rate are not used here; the operator's command line has to
    // state them itself. With the options "enc -o $FILENAME" and the name "my file.mp3" the list
    // is "enc", "-o", "my file.mp3", while the displayed text shows the name without added quotes.
    case TEncoderFileFormat::effCustom: {
        const QString placeholder = QStringLiteral("$FILENAME");
        command.CommandLine = QString(iOptions).replace(placeholder, iFilename);
        // Split before the name goes in: a name with blanks or quotes stays one argument.
        for (const QString& argument : options)
            command.Arguments << QString(argument).replace(placeholder, iFilename);
        break;
    }
    // Reached by a value outside the enum, so that no caller gets an empty command to run.
    default:
        throw EMessage(QStringLiteral("Unhandled format"));
    }
    return command;
}
