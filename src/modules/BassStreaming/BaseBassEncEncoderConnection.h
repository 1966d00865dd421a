#pragma once

#include "modules/BassStreaming/BaseEncoderConnection.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"
#include "modules/BassStreaming/StreamEncoder.h"

// The connections whose signal (always stereo: mono is the program's work) an encoder
// program compresses: lame, oggenc, opusenc, or a program of the user's choice, which
// takes raw 16-bit PCM on its input and gives the stream on its output.
class TBaseBassEncEncoderConnection : public TBaseEncoderConnection,
                                      public virtual IBassEncEncoderConnection {
    ONDALIS_OBJECT(TBaseBassEncEncoderConnection, TBaseEncoderConnection)
    ONDALIS_PERSISTENT_FIELDS(
        TBaseBassEncEncoderConnection,
        PersistentString(&TBaseBassEncEncoderConnection::fHostname, "Hostname", "", 0,
                         cdEncoderConnectionSettings),
        PersistentInteger(&TBaseBassEncEncoderConnection::fPort, "Port", 8000, 0,
                          cdEncoderConnectionSettings),
        PersistentEnum(&TBaseBassEncEncoderConnection::fAudioFormat, "Format", "MP3", 0,
                       cdEncoderConnectionSettings),
        PersistentInteger(&TBaseBassEncEncoderConnection::fBitrate, "Bitrate", 128, 0,
                          cdEncoderConnectionSettings),
        PersistentEnum(&TBaseBassEncEncoderConnection::fMode, "Mode", "JointStereo", 0,
                       cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fEncoderOptions, "EncoderOptions", "", 0,
                         cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fMimeType, "MIMEType", "", 0,
                         cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fTitle, "Title", "", 0, cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fURL, "URL", "", 0, cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fGenre, "Genre", "", 0, cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fAIM, "AIM", "", 0, cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fIRC, "IRC", "", 0, cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fICQ, "ICQ", "", 0, cdEncoderConnectionSettings),
        PersistentString(&TBaseBassEncEncoderConnection::fDescription, "Description", "", 0,
                         cdEncoderConnectionSettings),
        PersistentOnOff(&TBaseBassEncEncoderConnection::fCountListeners, "CountListeners", true, 0,
                        cdEncoderConnectionSettings))
public:
    explicit TBaseBassEncEncoderConnection(const IInstanceDataPtr& iInstance);

    TBassStreamingFormats GetAllowedAudioFormats() override;
    // lame, oggenc or opusenc with the signal's rate, the bit rate, the mode and the
    // options appended; the custom format's command line is the options alone.
    QString GetCommandLine() override;
    // "Error determining stream samplerate for encoder %s: %s" while detached.
    int GetStreamSamplerate() override;

    // The command line of a format for a signal of iSampleRate Hz.
    static QString BuildCommandLine(TBassStreamingFormat iFormat, TAudioMode iMode, int iSampleRate,
                                    int iBitrate, const QString& iOptions);
    // The stream's MIME type: audio/mpeg, application/ogg, audio/ogg, or iCustom.
    static QString MimeTypeOf(TBassStreamingFormat iFormat, const QString& iCustom);

protected:
    // Starts the program on iSignal (the connection's signal). "Error starting encoding
    // process "%s": %s", the second part "%s missing?" with the program's name when it
    // cannot be started.
    static TStreamEncoderPtr StartEncoder(const TSoundChannelPtr& iSignal, const QString& iCommandLine,
                                          TStreamEncoder::TNotifyProc iNotify);

    QString fHostname;
    qint32 fPort = 8000;
    TBassStreamingFormat fAudioFormat = TBassStreamingFormat::sfMP3;
    qint32 fBitrate = 128;
    TAudioMode fMode = TAudioMode::amJointStereo;
    QString fEncoderOptions;
    QString fMimeType;
    QString fTitle;
    QString fURL;
    QString fGenre;
    QString fAIM;
    QString fIRC;
    QString fICQ;
    QString fDescription;
    bool fCountListeners = true;
};
