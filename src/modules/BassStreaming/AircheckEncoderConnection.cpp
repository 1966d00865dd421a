/*
 * Records the connection's signal into one file or a chain of split files. StartEncoding opens the
 * first; while a split length is set, a repeated tick message lets PrepareNextFile open the
 * following file early and arrange the handover. The end of a file comes back as a message with
 * the file's number, on which EncoderWasNotified moves on to the next file, restarts the recording
 * or gives up. fEncoderStreamLock guards the two streams and fStreamSplitFrames, which HasRoomFor
 * reads on the render's thread.
 */
#include "modules/BassStreaming/AircheckEncoderConnection.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Encoding/BassFileEncoder.h"
#include "Platform/Sound/Sinks/EncoderSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString cEncoderEnded = QStringLiteral("AIRCHECK_ENCODER_ENDED");
const QString cSplitTick = QStringLiteral("AIRCHECK_SPLIT_TICK");
// Milliseconds an encoder must have run for its unexpected end to lead to a restart instead of the
// error state.
constexpr qint64 cShortestRun = 1000;
// How often a split recording looks whether its next file is due, and how many seconds
// before the current one is full that file is opened.
constexpr int cTickMilliseconds = 250;
constexpr int cNextFileLead = 10;

} // namespace

TAircheckEncoderConnection::TAircheckEncoderConnection(const IInstanceDataPtr& iInstance)
    : TBaseEncoderConnection(iInstance), fDirectory(iInstance->GetRootFolder() + QStringLiteral("Aircheck")) {
    fEncoderSettings = CreateObject<TBassFileEncoderSettings>(iInstance);
    // The settings use the connection's own mutex, so one lock covers both objects.
    fEncoderSettings->SetSharedLock(CurrentMutex());
}

void TAircheckEncoderConnection::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

QString TAircheckEncoderConnection::GetDirectory() {
    return GetLocked(fDirectory);
}

void TAircheckEncoderConnection::SetDirectory(const QString& iValue) {
    SetLockedWithDetails(fDirectory, iValue, 0x4004);
}

QString TAircheckEncoderConnection::GetFilenameFormat() {
    return GetLocked(fFilenameFormat);
}

void TAircheckEncoderConnection::SetFilenameFormat(const QString& iValue) {
    SetLockedWithDetails(fFilenameFormat, iValue, 0x4004);
}

int TAircheckEncoderConnection::GetSplitDuration() {
    return GetLocked(fSplitDuration);
}

void TAircheckEncoderConnection::SetSplitDuration(int iValue) {
    SetLockedWithDetails(fSplitDuration, iValue, 0x400);
}

IFileEncoderSettingsPtr TAircheckEncoderConnection::GetEncoderSettings() {
    return fEncoderSettings;
}

QString TAircheckEncoderConnection::GetCurrentFile() {
    return GetLocked(fCurrentFile);
}

void TAircheckEncoderConnection::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseEncoderConnection::DoGetConfig(iValues);
    iValues->WriteValues(QString(), fEncoderSettings->GetEmbeddedConfig());
}

// The encoder settings read from the same values as the connection's own fields, matching
// DoGetConfig, which writes them in there.
void TAircheckEncoderConnection::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseEncoderConnection::DoSetConfig(iValues);
    fEncoderSettings->SetConfig(iValues);
}

// Counts up from 2 until a name is free: if "show.mp3" and "show (2).mp3" exist, the result is
// "show (3).mp3". Only the last suffix is split off, so "a.b.mp3" becomes "a.b (2).mp3", and a
// name without a suffix gets no dot.
QString TAircheckEncoderConnection::UnusedFileName(const QString& iPath) {
    if (!QFileInfo::exists(iPath))
        return iPath;
    const QFileInfo info(iPath);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (int n = 2;; ++n) {
        QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Throws when the folder cannot be made; both callers catch this and log it. iStart is the time
// that goes into the name, which for a split file lies ahead of the moment of opening.
TAircheckEncoderConnection::TOpenedFile TAircheckEncoderConnection::OpenFile(TDateTime iStart, bool iPaused) {
    const QString name = ExpandVariables(fFilenameFormat, fInstance, nullptr, QString(), iStart, 0,
                                         TExpansionTarget::etFileName);
    QString directory = fDirectory;
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    QString path = directory + name;
    // The extension the encoder would add, so that the check for an existing file sees
    // the name that is written.
    const QString extension = fEncoderSettings->GetExtension();
    // With the extension "mp3", "Aircheck-12" becomes "Aircheck-12.mp3". A name that has a suffix
    // already stays as it is.
    if (QFileInfo(path).suffix().isEmpty() && !extension.isEmpty())
        path += QLatin1Char('.') + extension;
    // Taken from the whole path and not from fDirectory, so that a separator in the expanded name
    // gets its folder made too.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw EMessage(Translate("Cannot create the folder %1").arg(folder));
    path = UnusedFileName(path);
    if (!fEncoder)
        fEncoder = CreateObject<TBassFileEncoder>(fInstance);
    // Counts up with every file and is never set back, so a late message about an earlier file
    // cannot match the current one.
    const std::uint64_t file = ++fFileNumber;
    const TMessageHandle handle = GetMessageHandle();
    // The callback captures values and a weak pointer, not this: it may run when the connection is
    // gone, it does not keep the instance alive, and it does nothing once the instance has ended.
    const std::weak_ptr<IInstanceData> instance = fInstance;
    const TObjectID sender = GetObjectID();
    // From the sink's thread: only a message, handled on the dispatcher.
    const auto ended = [instance, handle, sender, file] {
        if (const IInstanceDataPtr owner = instance.lock())
            owner->GetMessageDispatcher().PostMessage(
                handle, TBaseMessage::Create(sender, cEncoderEnded, {QVariant::fromValue<qulonglong>(file)}));
    };
    // No length of its own: a split file ends where the next one takes over the feed.
    TEncoderSinkPtr stream = fEncoder->SetupEncoder(fEncoderSettings, fDownmix, path, 0, iPaused, ended);
    return {std::move(stream), path, iStart, file};
}

// The cast makes the whole product 64 bits wide: 60 minutes at 48000 Hz are 172,800,000 frames,
// but 3600 minutes are 10,368,000,000, more than 32 bits hold. The setting is read afresh on each
// call, and without a downmix the result is 0, as for no split.
std::uint64_t TAircheckEncoderConnection::SplitFrames() const {
    return fSplitDuration > 0 && fDownmix ? std::uint64_t(fSplitDuration) * 60 * fDownmix->Info().SampleRate
                                          : 0;
}

std::uint64_t TAircheckEncoderConnection::LeadFrames() const {
    return fDownmix ? std::uint64_t(cNextFileLead) * fDownmix->Info().SampleRate : 0;
}

void TAircheckEncoderConnection::StartEncoding() {
    try {
        // Opened before the lock is taken, so that HasRoomFor does not wait on the render's thread
        // while folders and the encoder are set up.
        TOpenedFile opened = OpenFile(fInstance->FakeNow(), false);
        {
            const std::lock_guard guard(fEncoderStreamLock);
            fEncoderStream = std::move(opened.Stream);
            fStreamSplitFrames = SplitFrames();
        }
        fCurrentFile = opened.Path;
        fCurrentStart = opened.Start;
        fCurrentNumber = opened.Number;
        fEncodeStartTime = TickCount64();
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                          Translate("Encoding into %1").arg(opened.Path));
        SetState(TEncoderConnectionState::ecsConnected);
        // The first tick; DoProcessMessage posts each one after it. A recording that starts
        // without a split length gets none.
        if (SplitFrames() > 0)
            PostTick();
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
        SetState(TEncoderConnectionState::ecsError);
    }
}

void TAircheckEncoderConnection::PostTick() {
    fInstance->GetMessageDispatcher().PostMessageDelayed(GetMessageHandle(), cTickMilliseconds,
                                                         TBaseMessage::Create(GetObjectID(), cSplitTick));
}

// The next file of a split recording is opened shortly before the current one is full, and
// takes the feed over between two passes of the channel: the files join without a gap.
void TAircheckEncoderConnection::PrepareNextFile() {
    // With a split of 1 minute at 48000 Hz, split is 2,880,000 frames and the lead 480,000, so the
    // next file is opened at the first tick that finds 2,400,000 frames taken, about 50 seconds
    // in. A next stream that is already open ends the check, so at most one file waits.
    const std::uint64_t split = SplitFrames();
    {
        const std::lock_guard guard(fEncoderStreamLock);
        if (split == 0 || !fEncoderStream || fNextStream ||
            fEncoderStream->FramesTaken() + LeadFrames() < split)
            return;
    }
    try {
        // TDateTime counts days, so 30 minutes add 30 / 1440. The name follows from the current
        // file's start plus the split length, not from the clock, which is still some seconds
        // short of the takeover. The file is opened paused because the feed is not its own yet.
        TOpenedFile next = OpenFile(fCurrentStart + double(fSplitDuration) / (24.0 * 60.0), true);
        const std::lock_guard guard(fEncoderStreamLock);
        // Has to come before the move below, which leaves next.Stream empty.
        TEncoderSink::HandOver(fEncoderStream, next.Stream, split);
        fNextStream = std::move(next.Stream);
        fNextFile = next.Path;
        fNextStart = next.Start;
        fNextNumber = next.Number;
    } catch (const std::exception& error) {
        // The current file goes on past its length rather than the recording stopping.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
    }
}

// The streams are moved out under the lock and stopped after it, so the render's thread is not
// held up while an encoder closes. The move leaves both members null, which makes a second call
// harmless.
void TAircheckEncoderConnection::StopEncoding() {
    TEncoderSinkPtr stream;
    TEncoderSinkPtr next;
    {
        const std::lock_guard guard(fEncoderStreamLock);
        stream = std::move(fEncoderStream);
        next = std::move(fNextStream);
    }
    if (stream)
        stream->Stop();
    if (next) {
        next->Stop();
        // Opened ahead and never written: it was not part of the recording.
        QFile::remove(fNextFile);
    }
    fCurrentFile.clear();
    fNextFile.clear();
}

// With a 1 minute split at 48000 Hz, half the lead is 240,000 frames: without a next file, room is
// refused once the frames taken plus the piece asked for reach 2,640,000, 5 seconds before the
// end. A failed stream is not waited for in this way.
bool TAircheckEncoderConnection::HasRoomFor(double iSeconds) {
    const std::lock_guard guard(fEncoderStreamLock);
    if (!fEncoderStream)
        return true;
    // A render driven faster than real time waits for the next file to be ready before the
    // current one is full.
    const std::uint64_t split = fStreamSplitFrames;
    if (split > 0 && !fNextStream && !fEncoderStream->Failed() && fDownmix &&
        fEncoderStream->FramesTaken() + std::uint64_t(iSeconds * fDownmix->Info().SampleRate) +
                LeadFrames() / 2 >=
            split)
        return false;
    // Once a next file is open both streams need room, since the takeover may fall inside the
    // piece asked for.
    return fEncoderStream->HasRoomFor(iSeconds) && (!fNextStream || fNextStream->HasRoomFor(iSeconds));
}

// Sorts out what the end of file iFile means. A message may still arrive after a stop, hence the
// test of the state and of fEncoderStream before anything is touched.
void TAircheckEncoderConnection::EncoderWasNotified(std::uint64_t iFile) {
    if (fState != TEncoderConnectionState::ecsConnected)
        return;
    TEncoderSinkPtr finished;
    {
        const std::lock_guard guard(fEncoderStreamLock);
        if (!fEncoderStream)
            return;
        // The current file ended because the next one took the feed over. The inner exchange
        // empties fNextStream, the outer one makes that stream current and returns the full one,
        // which is then stopped outside the lock.
        if (iFile == fCurrentNumber && fNextStream && fEncoderStream->HandedOver()) {
            finished = std::exchange(fEncoderStream, std::exchange(fNextStream, nullptr));
        } else if (iFile != fCurrentNumber && iFile != fNextNumber) {
            // Neither the current nor the next file: a leftover from one already closed. The end
            // of the next file while it still waits does count, and goes on to the restart below.
            return;
        }
    }
    if (finished) {
        // The next file has the feed: the full one is closed, and the next becomes current.
        if (!finished->Stop())
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError, Translate("Aircheck: %1: %2").arg(fCurrentFile, finished->Error()));
        fCurrentFile = fNextFile;
        fCurrentStart = fNextStart;
        fCurrentNumber = fNextNumber;
        fNextFile.clear();
        // The run time is measured per file, so the shortest run applies anew after each takeover.
        fEncodeStartTime = TickCount64();
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                          Translate("Encoding into %1").arg(fCurrentFile));
        return;
    }
    // An encoder that ended by itself: one that lasted is started again, one that died at once
    // points to a broken set-up, which must not loop.
    const bool lasted = TickCount64() - fEncodeStartTime >= cShortestRun;
    // Both streams are closed before a restart, because StartEncoding replaces fEncoderStream
    // without stopping it. A run of 999 ms ends in the error state, one of 1000 ms is started
    // again.
    StopEncoding();
    if (lasted) {
        StartEncoding();
        return;
    }
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, Translate("Aircheck: Encoder process died"));
    SetState(TEncoderConnectionState::ecsError);
}

void TAircheckEncoderConnection::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseEncoderConnection::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() == cEncoderEnded && iMessage->GetDataCount() > 0) {
        EncoderWasNotified(iMessage->GetData(0).toULongLong());
    } else if (iMessage->GetMessageType() == cSplitTick && fState == TEncoderConnectionState::ecsConnected &&
               SplitFrames() > 0) {
        // The tick is posted again only while connected and with a split length set, so after a
        // stop the next one to arrive simply ends the series and need not be cancelled.
        PrepareNextFile();
        PostTick();
    }
}

void TAircheckEncoderConnection::DoStart() {
    StartEncoding();
}

void TAircheckEncoderConnection::DoStop() {
    StopEncoding();
}

// StopEncoding runs here as well, so a recording still open at destruction gets its file closed;
// after a normal stop it finds no streams.
void TAircheckEncoderConnection::BeforeDestruction() {
    TBaseEncoderConnection::BeforeDestruction();
    TUpdateLocker lock(*this);
    StopEncoding();
}
