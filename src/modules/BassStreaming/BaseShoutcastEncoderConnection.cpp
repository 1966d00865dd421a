/*
 * Keeps an encoder's output connected to a streaming server, sends it titles and polls its
 * listener count. Activation starts two long-lived threads; the connect thread copies the settings
 * under the lock, runs ConnectAttempt without it, and takes it again to publish the encoder and
 * caster. The state field steers both threads, and fGeneration tells an attempt that a
 * deactivation has overtaken it. Titles come from started items or from SetStreamTitle, and go out
 * at once or through a delayed message that returns in DoProcessMessage. Destruction must end both
 * threads before the members they use go away.
 */
#include "modules/BassStreaming/BaseShoutcastEncoderConnection.h"

#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/ItemAndUpcomingPlaylist.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"

namespace {

// PostTitleUpdate stamps its messages with this type and DoProcessMessage recognises them by it.
const QString cTitleUpdate = QStringLiteral("TITLEUPDATE");
// Seconds to wait if a pass of the listener thread fails before it has read the configured
// interval.
constexpr int cDefaultListenersInterval = 30;

} // namespace

TBaseShoutcastEncoderConnection::TBaseShoutcastEncoderConnection(const IInstanceDataPtr& iInstance)
    : TBaseBassEncEncoderConnection(iInstance) {}

// Later activations find fConnectThread set and return, so the same pair of threads serves the
// whole life of the object. The thread bodies capture a plain this, so BeforeDestruction has to
// wait for them.
void TBaseShoutcastEncoderConnection::StartThreads() {
    if (fConnectThread)
        return;
    // Both threads run from the first activation to the connection's end. They start only
    // once the connection has joined its list and works under the list's lock: a thread that
    // took the connection's first lock would still be letting go of it while the lock goes.
    fConnectThread = std::make_shared<TSimpleThread>(
        true, [this] { ConnectThread(); }, QStringLiteral("EncoderConnectThread"));
    fFetchListenersThread = std::make_shared<TSimpleThread>(
        true, [this] { FetchListenersThread(); }, QStringLiteral("EncoderFetchListenersThread"));
    // Both thread objects exist before either starts, because each body dereferences its own
    // pointer and the connect thread also signals the listener thread.
    fConnectThread->Start();
    fFetchListenersThread->Start();
}

// Shuts down in a fixed order: deactivate, end the threads, then drop what is left of the encoder.
void TBaseShoutcastEncoderConnection::BeforeDestruction() {
    // Deactivates first (the base's), which stops the encoder.
    TBaseBassEncEncoderConnection::BeforeDestruction();
    std::shared_ptr<TSimpleThread> connect, fetch;
    {
        // The pointers are copied so that the lock is free during TerminateAndWait. Both threads
        // take this lock in their loops, and waiting for them while holding it could block
        // forever. They are null if the connection was never activated.
        TReadLocker lock(*this);
        connect = fConnectThread;
        fetch = fFetchListenersThread;
    }
    if (fetch)
        fetch->TerminateAndWait();
    if (connect)
        connect->TerminateAndWait();
    // With the threads ended, no attempt can assign fEncoder any more, so this stop is final.
    TUpdateLocker lock(*this);
    StopEncoder();
}

void TBaseShoutcastEncoderConnection::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

TPlaylistItemTypes TBaseShoutcastEncoderConnection::GetIncludeItemTypes() {
    return GetLocked(fIncludeItemTypes);
}

void TBaseShoutcastEncoderConnection::SetIncludeItemTypes(TPlaylistItemTypes iValue) {
    SetLockedWithDetails(fIncludeItemTypes, iValue, cdEncoderConnectionSettings);
}

QByteArray TBaseShoutcastEncoderConnection::EncodeText(const QString& iText) {
    return StringToAnsi(iText);
}

// The two-argument arg() replaces both markers in one pass, so a percent sign in the class ID is
// not taken for a marker.
QString TBaseShoutcastEncoderConnection::DoGetCaption() {
    return QStringLiteral("%1 - %2").arg(GetClassType().GetClassID(), GetServerAddress());
}

// The signal cuts short a wait already in progress, so a renewed activation does not sit out the
// rest of ConnectDelay.
void TBaseShoutcastEncoderConnection::DoStart() {
    StartThreads();
    fConnectThread->SignalEvent();
}

bool TBaseShoutcastEncoderConnection::HasRoomFor(double iSeconds) {
    TReadLocker lock(*this);
    return !fEncoder || fEncoder->HasRoomFor(iSeconds);
}

// May be called with nothing running. The encoder is stopped before the caster is released,
// because the caster is its output.
void TBaseShoutcastEncoderConnection::StopEncoder() {
    if (fEncoder)
        fEncoder->Stop();
    fEncoder.reset();
    fCaster.reset();
}

// Raising fGeneration makes an attempt still under way discard its result. The disconnect is
// logged only if an encoder was running, so a connection that just counts listeners, or is still
// connecting, stops without that line.
void TBaseShoutcastEncoderConnection::DoStop() {
    ++fGeneration;
    if (fEncoder) {
        StopEncoder();
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                          Translate("Encoder disconnected from %1").arg(GetServerAddress()));
    }
}

// Each pass decides under the lock what to do, acts outside it, then sleeps until the delay ends
// or a signal comes. With ConnectDelay 5 and ReconnectDelay 10, a running encoder is checked every
// 5 seconds; after a loss the thread waits 10 seconds and tries, and a failed try leaves the state
// at connecting, so the next follows 5 seconds later.
void TBaseShoutcastEncoderConnection::ConnectThread() {
    TSimpleThread& thread = *fConnectThread;
    while (!thread.Terminated() && !IsDeleting()) {
        bool attempt = false;
        int wait = 1;
        QString commandLine, address;
        TSoundChannelPtr signal;
        TCastParameters target;
        QByteArray title;
        std::uint64_t generation = 0;
        try {
            TUpdateLocker lock(*this);
            wait = ClampedSeconds(fConnectDelay);
            // A connection that does not stream has no encoder, so it is exempt from this check.
            // If NoStreaming is switched off while connected, the missing encoder counts as a loss
            // with code 0, and that starts the real connection.
            if (fState == TEncoderConnectionState::ecsConnected && !fNoStreaming &&
                (!fEncoder || fEncoder->GetActivity() != TEncoderActivity::eaPlaying)) {
                // Read before StopEncoder, which clears fEncoder and with it the code to report.
                const int activity = fEncoder ? int(fEncoder->GetActivity()) : 0;
                StopEncoder();
                SetListenerCount(0);
                SetState(TEncoderConnectionState::ecsConnecting);
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcError,
                    Translate("Lost encoder connection: error code %1. Reconnect in %2 seconds.")
                        .arg(activity)
                        .arg(fReconnectDelay));
                wait = ClampedSeconds(fReconnectDelay);
            } else if (fState == TEncoderConnectionState::ecsConnecting) {
                // Without streaming there is nothing to connect: the state moves straight on, and
                // the listener thread is woken to fetch the count now instead of at its next
                // interval.
                if (fNoStreaming) {
                    SetState(TEncoderConnectionState::ecsConnected);
                    if (fFetchListenersThread)
                        fFetchListenersThread->SignalEvent();
                } else {
                    // Everything the attempt needs is copied here, so ConnectAttempt can talk to
                    // the server while settings change or the connection is deactivated.
                    commandLine = GetCommandLine();
                    signal = fDownmix;
                    address = GetServerAddress();
                    target = CastTarget();
                    // For an Icy target, user "dj" with password "pw" gives "dj:pw", and an empty
                    // user gives "pw" without a colon. Other targets get the bare password here.
                    const QString password =
                        fUser.isEmpty() ? fPassword : fUser + QLatin1Char(':') + fPassword;
                    // Shoutcast's protocol takes the login as one text; Icecast's has a user.
                    target.Password = StringToAnsi(target.Icy ? password : fPassword);
                    target.MimeType = StringToAnsi(MimeTypeOf(fAudioFormat, fMimeType));
                    target.Name = EncodeText(fTitle);
                    target.URL = EncodeText(fURL);
                    target.Genre = EncodeText(fGenre);
                    target.Description = EncodeText(fDescription);
                    target.AIM = EncodeText(fAIM);
                    target.IRC = EncodeText(fIRC);
                    target.ICQ = EncodeText(fICQ);
                    target.Bitrate = fBitrate;
                    target.Public = fPublic;
                    title = EncodeText(fMetadata);
                    // Taken under the same lock as the settings; ConnectAttempt compares it with
                    // the current value before it publishes anything.
                    generation = fGeneration;
                    attempt = true;
                }
            }
        } catch (const std::exception& error) {
            // The flag attempt is set last, so an exception above means no attempt with
            // half-filled data. The loop goes on after the wait.
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
        }
        if (attempt)
            ConnectAttempt(commandLine, signal, target, address, title, generation);
        // After a loss the next pass comes ReconnectDelay later and tries at once.
        thread.WaitForEvent(std::uint32_t(wait) * 1000);
    }
}

// Starts the encoder, opens the server connection, joins the two and publishes them under the
// lock. Until then both are local, so a failure at any step leaves the members untouched; the
// outer handler stops the encoder and logs, and ConnectThread tries again later.
void TBaseShoutcastEncoderConnection::ConnectAttempt(const QString& iCommandLine,
                                                     const TSoundChannelPtr& iSignal,
                                                     const TCastParameters& iTarget, const QString& iAddress,
                                                     const QByteArray& iTitle, std::uint64_t iGeneration) {
    const ILoggerPtr logger = fInstance->GetLogger();
    TStreamEncoderPtr encoder;
    try {
        logger->SystemLog(TLogCategory::lcInfo, Translate("Encoder connecting to %1").arg(iAddress));
        // Notifications come from the encoder's threads: they only wake the connect thread
        // or log, and never wait for the connection.
        const std::weak_ptr<TSimpleThread> wake = fConnectThread;
        // Weak pointers keep the callback from extending the life of the thread or the logger; a
        // late notification finds them gone and does nothing.
        const std::weak_ptr<ILogger> log = logger;
        const auto notify = [wake, log](int iStatus) {
            if (iStatus == cEncoderNotifyCastDied) {
                if (const auto thread = wake.lock())
                    thread->SignalEvent();
            } else if (iStatus == cEncoderNotifyQueueFull) {
                if (const auto logger = log.lock())
                    logger->SystemLog(TLogCategory::lcWarning, Translate("Encoder write timeout"));
            }
        };
        try {
            encoder = StartEncoder(iSignal, iCommandLine, notify);
        } catch (const Exception&) {
            // A failed start of the "lame " command for MP3 also triggers a remote command. The
            // exception still travels on to the outer handler.
            if (iTarget.MimeType == "audio/mpeg" && iCommandLine.startsWith(QLatin1String("lame ")))
                if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
                    remote->ExecuteCommand(QStringLiteral("LAME_MISSING_NOTIFY"));
            throw;
        }
        TShoutCasterPtr caster;
        try {
            caster = TShoutCaster::Open(iTarget, fShoutHandles);
        } catch (const Exception& error) {
            throw EMessage(
                Translate("Error connecting to streaming server %1: %2").arg(iAddress, error.Message()));
        }
        encoder->SetOutput(caster);
        // A server may accept the login and then close the stream, so the encoder is checked once
        // more after it has its output.
        if (encoder->GetActivity() != TEncoderActivity::eaPlaying)
            throw EMessage(Translate("Connection dropped by streaming server %1, other source active? (%2)")
                               .arg(iAddress, caster->LastError()));
        if (!iTitle.isEmpty())
            caster->SetTitle(iTitle, TextIsUTF8());
        TUpdateLocker lock(*this);
        // A deactivation while the attempt ran wins: nothing stays running.
        if (iGeneration != fGeneration || fState != TEncoderConnectionState::ecsConnecting) {
            encoder->Stop();
            return;
        }
        fEncoder = encoder;
        fCaster = caster;
        SetState(TEncoderConnectionState::ecsConnected);
        if (fFetchListenersThread)
            fFetchListenersThread->SignalEvent();
        logger->SystemLog(TLogCategory::lcInfo,
                          Translate("Encoder established connection to %1").arg(iAddress));
    } catch (const std::exception& error) {
        if (encoder)
            encoder->Stop();
        logger->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
    }
}

// Every pass ends by setting a count, which is 0 when the connection is not up, counting is off or
// the request fails. The wait can be cut short by the connect thread's signal.
void TBaseShoutcastEncoderConnection::FetchListenersThread() {
    TSimpleThread& thread = *fFetchListenersThread;
    while (!thread.Terminated() && !IsDeleting()) {
        int count = 0;
        int interval = cDefaultListenersInterval;
        bool fetch = false;
        TListenersRequest request;
        QString address;
        try {
            {
                // The lock covers just the copying of the settings; the HTTP request below may
                // take long and runs without it.
                TReadLocker lock(*this);
                fetch = fState == TEncoderConnectionState::ecsConnected && fCountListeners;
                interval = ClampedSeconds(fFetchListenersInterval);
                address = GetServerAddress();
                if (fetch)
                    request = GetListenersRequest();
            }
            if (fetch) {
                THTTPClient client(fInstance, false);
                if (!request.User.isEmpty() || !request.Password.isEmpty())
                    client.SetCredentials(request.User, request.Password);
                QByteArray body;
                client.Get(request.URL,
                           [&body](const THTTPResponseInfo&, const char* iData, std::size_t iCount) {
                               // The response can arrive in several pieces, so they are collected
                               // and parsed as a whole afterwards.
                               body.append(iData, qsizetype(iCount));
                           });
                count = ParseListeners(QString::fromUtf8(body));
            }
        } catch (const std::exception& error) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                Translate("Error fetching listener data for %1: %2").arg(address, ExceptionMessage(error)));
            count = 0;
        }
        {
            TUpdateLocker lock(*this);
            SetListenerCount(count);
        }
        thread.WaitForEvent(std::uint32_t(interval) * 1000);
    }
}

// Without a caster the title is not sent. SetStreamTitle has stored it in fMetadata by then, and
// the next connection attempt passes it on.
void TBaseShoutcastEncoderConnection::SendTitle(const QString& iTitle) {
    if (fCaster)
        fCaster->SetTitle(EncodeText(iTitle), TextIsUTF8());
}

// The message carries the title itself, so with a delay of 20 seconds two titles set 5 seconds
// apart go out 5 seconds apart, each with its own text.
void TBaseShoutcastEncoderConnection::PostTitleUpdate(const QString& iTitle) {
    fInstance->GetMessageDispatcher().PostMessageDelayed(
        GetMessageHandle(), fTitleUpdateDelay * 1000,
        TBaseMessage::Create(GetObjectID(), cTitleUpdate, {iTitle}));
}

// An item that fails one of these tests leaves the previous title standing. The type filter is
// also passed on to the playlist the title is expanded from.
void TBaseShoutcastEncoderConnection::DoItemStarted(const IPlaylistItemPtr& iItem, quint8) {
    if (!iItem || iItem->GetOptions().Contains(TPlaylistItemOption::pioNoLogging))
        return;
    if (!fInstance->GetOnAir() && fInstance->GetOptions().Contains(TGlobalOption::goNoLoggingOffAir))
        return;
    if (!fIncludeItemTypes.Contains(iItem->GetItemType()))
        return;
    SetStreamTitle(ExpandPlaylistVariables(fLogFormat, fInstance,
                                           CreateItemAndUpcomingPlaylist(fInstance, iItem, fIncludeItemTypes),
                                           QString(), fInstance->FakeNow(), 0),
                   false);
}

void TBaseShoutcastEncoderConnection::SetStreamTitle(const QString& iTitle, bool iImmediately) {
    TUpdateLocker lock(*this);
    fMetadata = iTitle;
    // A delay of 0 or below sends directly; a delay of 20 posts a message for 20000 ms later.
    if (iImmediately || fTitleUpdateDelay < 1)
        SendTitle(fMetadata);
    else
        PostTitleUpdate(fMetadata);
}

void TBaseShoutcastEncoderConnection::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseBassEncEncoderConnection::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() == cTitleUpdate && iMessage->GetDataCount() > 0)
        SendTitle(iMessage->GetData(0).toString());
}
