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
#include <QFileInfo>

namespace {

const QString cEncoderEnded = QStringLiteral("AIRCHECK_ENCODER_ENDED");
constexpr qint64 cShortestRun = 1000;

} // namespace

TAircheckEncoderConnection::TAircheckEncoderConnection(const IInstanceDataPtr& iInstance)
    : TBaseEncoderConnection(iInstance), fDirectory(iInstance->GetRootFolder() + QStringLiteral("Aircheck")) {
    fEncoderSettings = CreateObject<TBassFileEncoderSettings>(iInstance);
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

void TAircheckEncoderConnection::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseEncoderConnection::DoSetConfig(iValues);
    fEncoderSettings->SetConfig(iValues);
}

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

void TAircheckEncoderConnection::StartEncoding() {
    try {
        const QString name = ExpandVariables(fFilenameFormat, fInstance, nullptr, QString(),
                                             fInstance->FakeNow(), 0, TExpansionTarget::etFileName);
        QString directory = fDirectory;
        if (!directory.endsWith(QLatin1Char('/')))
            directory += QLatin1Char('/');
        QString path = directory + name;
        // The extension the encoder would add, so that the check for an existing file sees
        // the name that is written.
        const QString extension = fEncoderSettings->GetExtension();
        if (QFileInfo(path).suffix().isEmpty() && !extension.isEmpty())
            path += QLatin1Char('.') + extension;
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw EMessage(Translate("Cannot create the folder %1").arg(folder));
        path = UnusedFileName(path);
        if (!fEncoder)
            fEncoder = CreateObject<TBassFileEncoder>(fInstance);
        const std::uint64_t file = ++fFileNumber;
        const TMessageHandle handle = GetMessageHandle();
        const std::weak_ptr<IInstanceData> instance = fInstance;
        const TObjectID sender = GetObjectID();
        // From the sink's thread: only a message, handled on the dispatcher.
        const auto ended = [instance, handle, sender, file] {
            if (const IInstanceDataPtr owner = instance.lock())
                owner->GetMessageDispatcher().PostMessage(
                    handle,
                    TBaseMessage::Create(sender, cEncoderEnded, {QVariant::fromValue<qulonglong>(file)}));
        };
        TEncoderSinkPtr stream = fEncoder->SetupEncoder(fEncoderSettings, fDownmix, path,
                                                        double(fSplitDuration) * 60.0, false, ended);
        {
            const std::lock_guard guard(fEncoderStreamLock);
            fEncoderStream = std::move(stream);
        }
        fCurrentFile = path;
        fEncodeStartTime = TickCount64();
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo, Translate("Encoding into %1").arg(path));
        SetState(TEncoderConnectionState::ecsConnected);
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
        SetState(TEncoderConnectionState::ecsError);
    }
}

void TAircheckEncoderConnection::StopEncoding() {
    TEncoderSinkPtr stream;
    {
        const std::lock_guard guard(fEncoderStreamLock);
        stream = std::move(fEncoderStream);
    }
    if (stream)
        stream->Stop();
    fCurrentFile.clear();
}

bool TAircheckEncoderConnection::HasRoomFor(double iSeconds) {
    const std::lock_guard guard(fEncoderStreamLock);
    return !fEncoderStream || fEncoderStream->HasRoomFor(iSeconds);
}

void TAircheckEncoderConnection::EncoderWasNotified(std::uint64_t iFile) {
    bool complete = false;
    {
        const std::lock_guard guard(fEncoderStreamLock);
        if (!fEncoderStream || iFile != fFileNumber || fState != TEncoderConnectionState::ecsConnected)
            return;
        // A file that reached its length is complete however fast it was written; one that
        // ended early in its first second points to a broken set-up, which must not loop.
        complete = fEncoderStream->LimitReached();
    }
    const bool lasted = TickCount64() - fEncodeStartTime >= cShortestRun;
    StopEncoding();
    if (complete || lasted) {
        StartEncoding();
        return;
    }
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, Translate("Aircheck: Encoder process died"));
    SetState(TEncoderConnectionState::ecsError);
}

void TAircheckEncoderConnection::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseEncoderConnection::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() == cEncoderEnded && iMessage->GetDataCount() > 0)
        EncoderWasNotified(iMessage->GetData(0).toULongLong());
}

void TAircheckEncoderConnection::DoStart() {
    StartEncoding();
}

void TAircheckEncoderConnection::DoStop() {
    StopEncoding();
}

void TAircheckEncoderConnection::BeforeDestruction() {
    TBaseEncoderConnection::BeforeDestruction();
    TUpdateLocker lock(*this);
    StopEncoding();
}
