/*
 * Derives a file extension, a readable summary and an embeddable configuration from the stored
 * encoder settings. The format selects the result in both switches, and the read lock keeps it
 * consistent with the other fields while they are read.
 */
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"

#include "Classes/Routines/Translation.h"

QString TBassFileEncoderSettings::GetExtension() {
    TReadLocker lock(*this);
    // An extension that was set explicitly wins over the format's own, for every format.
    if (!fFileExtension.isEmpty())
        return fFileExtension;
    switch (fAudioFormat) {
    case TEncoderFileFormat::effMP3:
        return QStringLiteral("mp3");
    case TEncoderFileFormat::effMP2:
        return QStringLiteral("mp2");
    case TEncoderFileFormat::effOgg:
        return QStringLiteral("ogg");
    case TEncoderFileFormat::effOpus:
        return QStringLiteral("opus");
    case TEncoderFileFormat::effWAV16:
    case TEncoderFileFormat::effWAV32:
        return QStringLiteral("wav");
    case TEncoderFileFormat::effCustom:
        // A custom format without a set extension ends in an empty string, on which SetupEncoder
        // leaves the file name alone.
        break;
    }
    return QString();
}

QString TBassFileEncoderSettings::GetSummary() {
    TReadLocker lock(*this);
    // Each arg call fills the lowest remaining placeholder, so the order must stay name, bitrate,
    // mode: "MP3, 192 kbps, " and then the mode's caption.
    const QString lossy = QStringLiteral("%1, %2 kbps, %3");
    const QString mode = Translate(TEnum<TEncoderStereoMode>::ToCaption(fMode));
    switch (fAudioFormat) {
    case TEncoderFileFormat::effMP3:
        return lossy.arg(QStringLiteral("MP3")).arg(fBitrate).arg(mode);
    case TEncoderFileFormat::effMP2:
        return lossy.arg(QStringLiteral("MP2")).arg(fBitrate).arg(mode);
    case TEncoderFileFormat::effOgg:
        return lossy.arg(QStringLiteral("Ogg Vorbis")).arg(fBitrate).arg(mode);
    case TEncoderFileFormat::effOpus:
        return lossy.arg(QStringLiteral("Opus")).arg(fBitrate).arg(mode);
    case TEncoderFileFormat::effWAV16:
        return QStringLiteral("WAV (linear PCM, 16 bit)");
    case TEncoderFileFormat::effWAV32:
        return QStringLiteral("WAV (linear PCM, 32 bit)");
    case TEncoderFileFormat::effCustom:
        break;
    }
    return Translate("Custom");
}

// Changes the format only; an explicitly set extension stays and is still what GetExtension
// returns.
void TBassFileEncoderSettings::PreferLinear() {
    SetAudioFormat(TEncoderFileFormat::effWAV16);
}

IConfigValuesPtr TBassFileEncoderSettings::GetEmbeddedConfig() {
    IConfigValuesPtr values = GetConfig();
    // The index is negative when there is no such entry, and the values are then returned as they
    // are.
    const int enabled = values->IndexOfName(QStringLiteral("Enabled"));
    if (enabled >= 0)
        values->Delete(enabled);
    return values;
}
