#pragma once

#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassStreaming/BaseEncoderConnection.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"

#include "Classes/Routines/DateTime.h"

#include <mutex>

class IBassFileEncoder;
class TEncoderSink;

// Records the connection's signal into files named by the time each starts, in folders it
// makes as needed, split into files of SplitDuration minutes when that is set. A file name
// that exists already gets a number (" (2)", ...): no recording overwrites another. An
// encoder that fails within its first second is not started again (the state is then
// ecsError: nothing records).
class TAircheckEncoderConnection : public TBaseEncoderConnection, public virtual IAircheckEncoderConnection {
    ONDALIS_OBJECT(TAircheckEncoderConnection, TBaseEncoderConnection, ClassIDAttribute("Aircheck"),
                   ClassDescriptionAttribute("Record to file"))
    ONDALIS_PERSISTENT_FIELDS(TAircheckEncoderConnection,
                              PersistentString(&TAircheckEncoderConnection::fDirectory, "Directory", "", 0,
                                               0x4004),
                              PersistentString(&TAircheckEncoderConnection::fFilenameFormat, "FilenameFormat",
                                               "Aircheck-%Y-%M-%D-%h-%m-%s", 0, 0x4004),
                              PersistentInteger(&TAircheckEncoderConnection::fSplitDuration, "SplitDuration",
                                                0, 0, 0x400))
public:
    explicit TAircheckEncoderConnection(const IInstanceDataPtr& iInstance);

    QString GetDirectory() override;
    void SetDirectory(const QString& iValue) override;
    QString GetFilenameFormat() override;
    void SetFilenameFormat(const QString& iValue) override;
    int GetSplitDuration() override;
    void SetSplitDuration(int iValue) override;
    IFileEncoderSettingsPtr GetEncoderSettings() override;

    // iPath, or the first of "name (2).ext", "name (3).ext" ... that does not exist.
    static QString UnusedFileName(const QString& iPath);
    // The file being written, empty while none is.
    QString GetCurrentFile();
    // Whether the recording's feed takes iSeconds more of audio now without dropping any
    // (true while nothing records): see TEncoderSink::HasRoomFor.
    bool HasRoomFor(double iSeconds);

protected:
    void DoStart() override;
    void DoStop() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void BeforeDestruction() override;

    QString fDirectory;
    QString fFilenameFormat = QStringLiteral("Aircheck-%Y-%M-%D-%h-%m-%s");
    qint32 fSplitDuration = 0;

private:
    struct TOpenedFile {
        std::shared_ptr<TEncoderSink> Stream;
        QString Path;
        TDateTime Start = 0;
        std::uint64_t Number = 0;
    };
    // A file named for iStart, with its encoder on the connection's signal.
    TOpenedFile OpenFile(TDateTime iStart, bool iPaused);
    // A split file's length in frames (0: no split), and how long before its end the next
    // file is opened.
    std::uint64_t SplitFrames() const;
    std::uint64_t LeadFrames() const;
    void StartEncoding();
    void StopEncoding();
    void PostTick();
    void PrepareNextFile();
    void EncoderWasNotified(std::uint64_t iFile);

    std::shared_ptr<TBassFileEncoderSettings> fEncoderSettings;
    std::shared_ptr<IBassFileEncoder> fEncoder;
    // Set and reset under fEncoderStreamLock: the file being written, and the next file of a
    // split recording once it is open and waits to take over the feed.
    std::shared_ptr<TEncoderSink> fEncoderStream;
    std::shared_ptr<TEncoderSink> fNextStream;
    std::mutex fEncoderStreamLock;
    // The split length the recording started with, for the render's thread (under the lock
    // above; the setting itself is read under the connection's own lock).
    std::uint64_t fStreamSplitFrames = 0;
    QString fCurrentFile;
    QString fNextFile;
    TDateTime fCurrentStart = 0;
    TDateTime fNextStart = 0;
    qint64 fEncodeStartTime = 0;
    // Numbers the files: the end of one that is no longer written is ignored.
    std::uint64_t fFileNumber = 0;
    std::uint64_t fCurrentNumber = 0;
    std::uint64_t fNextNumber = 0;
};
