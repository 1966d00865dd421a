#pragma once

#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "modules/BassAudio/Encoding/EncoderFileFormat.h"
#include "modules/BassAudio/Encoding/EncoderStereoMode.h"

// The settings of the audio module's encoder, which every user of it stores as one
// configurable object.
class IBassFileEncoderSettings : public virtual IFileEncoderSettings {
public:
    // The stored values without the "Enabled" switch.
    virtual IConfigValuesPtr GetEmbeddedConfig() = 0;
    virtual TEncoderFileFormat GetAudioFormat() = 0;
    virtual void SetAudioFormat(TEncoderFileFormat iValue) = 0;
    virtual int GetBitrate() = 0;
    virtual void SetBitrate(int iValue) = 0;
    virtual TEncoderStereoMode GetMode() = 0;
    virtual void SetMode(TEncoderStereoMode iValue) = 0;
    virtual QString GetEncoderOptions() = 0;
    virtual void SetEncoderOptions(const QString& iValue) = 0;
    virtual QString GetFileExtension() = 0;
    virtual void SetFileExtension(const QString& iValue) = 0;
};
using IBassFileEncoderSettingsPtr = std::shared_ptr<IBassFileEncoderSettings>;

// "EncoderOptions" holds the encoder program's extra options, and for the custom format the
// whole command line, in which "$FILENAME" stands for the output file.
class TBassFileEncoderSettings : public TConfigObject, public virtual IBassFileEncoderSettings {
    ONDALIS_OBJECT(TBassFileEncoderSettings, TConfigObject, PersistentXMLNodeNameAttribute("EncoderSettings"))
    ONDALIS_PERSISTENT_FIELDS(TBassFileEncoderSettings,
                              PersistentEnum(&TBassFileEncoderSettings::fAudioFormat, "AudioFormat", "MP3"),
                              PersistentInteger(&TBassFileEncoderSettings::fBitrate, "Bitrate", 128),
                              PersistentEnum(&TBassFileEncoderSettings::fMode, "Mode", "Stereo"),
                              PersistentString(&TBassFileEncoderSettings::fEncoderOptions, "EncoderOptions"),
                              PersistentString(&TBassFileEncoderSettings::fFileExtension, "FileExtension"))
public:
    using TConfigObject::TConfigObject;

    // "FileExtension" when set, else the format's own ("mp3", "mp2", "ogg", "opus", "wav";
    // none for the custom format).
    QString GetExtension() override;
    // "MP3, 128 kbps, joint stereo", "WAV (linear PCM, 16 bit)", "Custom" ...
    QString GetSummary() override;
    void PreferLinear() override;
    IConfigValuesPtr GetEmbeddedConfig() override;

    TEncoderFileFormat GetAudioFormat() override { return GetLocked(fAudioFormat); }
    void SetAudioFormat(TEncoderFileFormat iValue) override { SetLocked(fAudioFormat, iValue); }
    int GetBitrate() override { return GetLocked(fBitrate); }
    void SetBitrate(int iValue) override { SetLocked(fBitrate, iValue); }
    TEncoderStereoMode GetMode() override { return GetLocked(fMode); }
    void SetMode(TEncoderStereoMode iValue) override { SetLocked(fMode, iValue); }
    QString GetEncoderOptions() override { return GetLocked(fEncoderOptions); }
    void SetEncoderOptions(const QString& iValue) override { SetLocked(fEncoderOptions, iValue); }
    QString GetFileExtension() override { return GetLocked(fFileExtension); }
    void SetFileExtension(const QString& iValue) override { SetLocked(fFileExtension, iValue); }

protected:
    TEncoderFileFormat fAudioFormat = TEncoderFileFormat::effMP3;
    int fBitrate = 128;
    TEncoderStereoMode fMode = TEncoderStereoMode::esmStereo;
    QString fEncoderOptions;
    QString fFileExtension;
};
