#pragma once

#include "modules/BassAudio/Encoding/EncoderFileFormat.h"
#include "modules/BassAudio/Encoding/EncoderStereoMode.h"
#include "Platform/Sound/Sinks/EncoderSink.h"

#include <QString>
#include <QStringList>

// How one file is encoded: the program that is run (or a WAV file written by the sound layer)
// and the samples it is fed.
struct TEncoderCommand {
    // The command as the operator reads it in messages, the file name in quotes.
    QString CommandLine;
    // What is run, without a shell: the options and a custom command line are split into
    // arguments as a shell would split them, and the file name is one argument of its own,
    // so that no name can add options or commands.
    QStringList Arguments;
    bool WavFile = false; // written by the sound layer; Arguments is empty
    TEncoderFormat SampleFormat = TEncoderFormat::efPcm16;
};

// The command for audio of iChannels channels at iSampleRate Hz. iOptions are the encoder's
// extra options, for effCustom the whole command line, in which every "$FILENAME" stands for
// iFilename. Raises "Invalid channel count %d for LAME" (or TwoLAME) for MP3 and MP2 of more
// than two channels.
TEncoderCommand BuildEncoderCommand(TEncoderFileFormat iFormat, TEncoderStereoMode iMode, int iChannels,
                                    int iSampleRate, int iBitrate, const QString& iOptions,
                                    const QString& iFilename);
