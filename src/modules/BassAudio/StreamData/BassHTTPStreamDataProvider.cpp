/*
 * Shares one download of a URL among several players and reopens it whenever it ends. Audio runs
 * from the download through a split per client into that client's mixer, which is the stream the
 * caller holds. Library callbacks post messages to the provider's own queue, and DoProcessMessage
 * turns them into title updates, the handling of an end, or a reconnect attempt. The object's lock
 * guards the download, the splits, the client list and the texts, while opening the URL happens
 * outside it. A registry per instance lets later callers find a connected provider.
 */
#include "modules/BassAudio/StreamData/BassHTTPStreamDataProvider.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Devices/LiveInputHelpers.h"
#include "modules/BassAudio/Module/BassAudioError.h"

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

// Messages the provider posts to itself. DoProcessMessage accepts them only with the provider's
// own ID as sender.
const QString cEndSync = QStringLiteral("END_SYNC");
const QString cMetaSync = QStringLiteral("META_SYNC");
const QString cTryReconnect = QStringLiteral("TRY_RECONNECT");

// Good for differences only. The steady clock does not jump when the system time is set, so the
// measured length of an outage stays right.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A title comes from the station: it may not break the lines of the logs it goes to.
QString PlainTitle(QString iTitle) {
    // Each control character becomes one space, so the length stays the same: a carriage return
    // and line feed between two words turn into two spaces.
    for (QChar& c : iTitle)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return iTitle;
}

// The instance's live providers, one per URL. It holds no references: a provider whose last
// reference is going is not found, and a new one takes its place.
class TProviderRegistry : public IInterface {
public:
    // Guards fEntries. GetHTTPStreamDataProvider holds it while a new provider opens its URL, and
    // BeforeDestruction takes it to remove the entry.
    std::mutex fLock;
    struct TEntry {
        QString URL;
        std::weak_ptr<IBassHTTPStreamDataProvider> Provider;
        // The address of the provider's interface, for comparison only. A provider on its way out
        // can no longer be found through the weak pointer, so it recognises its entry by this.
        const void* Identity;
    };
    std::vector<TEntry> fEntries;
};

std::shared_ptr<TProviderRegistry> Registry(const IInstanceDataPtr& iInstance) {
    std::shared_ptr<TProviderRegistry> registry;
    // Finding and adding happen in one callback. The client list holds the registry strongly,
    // which keeps it there for the next call although the providers refer to it weakly.
    WithInstanceClients(iInstance, [&](IClientList& iClients) {
        registry = iClients.Find<TProviderRegistry>();
        if (!registry) {
            registry = std::make_shared<TProviderRegistry>();
            iClients.AddStrong(registry);
        }
    });
    return registry;
}

} // namespace

IBassHTTPStreamDataProviderPtr GetHTTPStreamDataProvider(const IInstanceDataPtr& iInstance,
                                                         const QString& iURL) {
    const std::shared_ptr<TProviderRegistry> registry = Registry(iInstance);
    // Held until the new provider is listed, so two simultaneous calls for one URL do not both
    // open it. The second waits and then finds the first one's entry. Calls for other URLs wait as
    // well.
    std::lock_guard lock(registry->fLock);
    // Only a download that is connected is shared: one that lost its server must not make a
    // new source look opened while the stream cannot be reached.
    for (const auto& entry : registry->fEntries)
        if (entry.URL == iURL)
            if (IBassHTTPStreamDataProviderPtr provider = entry.Provider.lock())
                if (const auto download = std::dynamic_pointer_cast<TBassHTTPStreamDataProvider>(provider);
                    !download || download->IsConnected())
                    return provider;
    // A provider passed over as disconnected keeps its entry, so a URL can be listed more than
    // once; the loop takes the first usable one. fRegistry is set only after creation has
    // succeeded: a provider that failed to open has no registry to leave, and so does not ask for
    // the mutex held here.
    const auto provider = CreateObject<TBassHTTPStreamDataProvider>(iInstance, iURL);
    provider->fRegistry = registry;
    registry->fEntries.push_back({iURL, provider, static_cast<IBassHTTPStreamDataProvider*>(provider.get())});
    return provider;
}

TBassHTTPStreamDataProvider::TBassHTTPStreamDataProvider(IInstanceDataPtr iInstance, QString iURL,
                                                         int iReconnectInterval)
    : TUpdateObject(std::move(iInstance)), fURL(std::move(iURL)), fReconnectInterval(iReconnectInterval) {}

// A queue with its own thread, because TryReconnect can block on the network for as long as an
// open takes.
void TBassHTTPStreamDataProvider::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName);
}

void TBassHTTPStreamDataProvider::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    // Opened before the lock is taken, since this can wait on the server. An exception from here
    // leaves AfterConstruction.
    TDecodeStreamPtr channel = Open();
    TUpdateLocker lock(*this);
    SetUpChannel(std::move(channel));
}

void TBassHTTPStreamDataProvider::BeforeDestruction() {
    // From here on UpdateTitle returns at once, so no title message goes out during the teardown.
    MarkDeleting();
    if (const auto registry = std::dynamic_pointer_cast<TProviderRegistry>(fRegistry.lock())) {
        std::lock_guard lock(registry->fLock);
        std::erase_if(registry->fEntries, [this](const auto& iEntry) {
            return iEntry.Identity == static_cast<IBassHTTPStreamDataProvider*>(this);
        });
    }
    // The queue goes first: no reconnect runs while the channels go.
    TUpdateObject::BeforeDestruction();
    // Declared outside the block so that the download is released after the lock.
    TDecodeStreamPtr channel;
    {
        TUpdateLocker lock(*this);
        channel = TakeDownChannel();
        fClients.clear();
    }
}

// Touches no state that the lock guards, which lets TryReconnect call it unlocked. Without a
// manager the default network options apply.
TDecodeStreamPtr TBassHTTPStreamDataProvider::Open() {
    TDecodeOptions options;
    if (const IBassManagerPtr manager = GetBassManager(fInstance))
        options.Network = manager->GetNetworkOptions();
    return BassCheck(QStringLiteral("BASS_StreamCreateURL"),
                     [&] { return TDecodeStream::CreateUrl(fURL, options); });
}

void TBassHTTPStreamDataProvider::Post(const QString& iType, TVariantArray iData, int iDelay) {
    const IBaseMessagePtr message = TBaseMessage::Create(GetObjectID(), iType, std::move(iData));
    if (iDelay > 0)
        fInstance->GetMessageDispatcher().PostMessageDelayed(fMessageQueue->GetHandle(), iDelay, message);
    else
        fInstance->GetMessageDispatcher().PostMessage(fMessageQueue->GetHandle(), message);
}

// The callers hold the lock already, so this depends on TUpdateLocker being able to nest in one
// thread. An exception can leave the work half done; TryReconnect then clears it with
// TakeDownChannel.
void TBassHTTPStreamDataProvider::SetUpChannel(TDecodeStreamPtr iChannel) {
    TUpdateLocker lock(*this);
    fDownload = std::move(iChannel);
    fChannelInfo = fDownload->Info();
    // The end callback carries this number. If the end of connection 1 is processed when
    // connection 2 is already set up, HandleEnd sees 1 against 2 and leaves the new download
    // alone.
    const std::uint64_t connection = ++fConnection;
    // The library's threads only post: the work is done on the provider's own thread.
    const std::weak_ptr<IInstanceData> instance = fInstance;
    const TMessageHandle handle = fMessageQueue->GetHandle();
    const TObjectID sender = GetObjectID();
    // Captures values instead of the provider itself, so a late callback does not touch a
    // destroyed object, and the weak pointer does not keep the instance alive. Exceptions are
    // swallowed because leaving a noexcept function would end the program.
    const auto post = [instance, handle, sender](const QString& iType, TVariantArray iData) noexcept {
        try {
            if (const IInstanceDataPtr held = instance.lock())
                held->GetMessageDispatcher().PostMessage(
                    handle, TBaseMessage::Create(sender, iType, std::move(iData)));
        } catch (...) {
            // The provider or the dispatcher is going: nobody is left to tell.
        }
    };
    fDownload->SetSync(TSyncType::stMeta, 0, 0, [post](const TSyncEvent&) { post(cMetaSync, {}); });
    fDownload->SetSync(TSyncType::stEnd, 0, 0, [post, connection](const TSyncEvent&) {
        post(cEndSync, {QVariant::fromValue(connection)});
    });
    // Picks up a title the new connection already has, without waiting for a meta sync.
    UpdateTitle();
    // Every split of the download reads the same frames, each at its own pace. The first is
    // read by nothing: the clients' splits are its siblings.
    fRootSplit = TSplitStream::Create(fDownload, false, double(cSplitBufferLength) / 1000.0);
    // On a reconnect the clients keep their mixers and get new splits, so the streams handed out
    // earlier stay valid. On the first connection the list is empty.
    for (TClient& client : fClients) {
        client.Split = BassCheck(QStringLiteral("BASS_Split_StreamCreate"),
                                 [&] { return TSplitStream::CreateSibling(fRootSplit); });
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
                  [&] { client.Mixer->AddSource(client.Split, 0); });
    }
}

// Takes apart in reverse: the clients' splits leave their mixers, then the root split goes, then
// the download is handed over. Afterwards fDownload is null, which is what IsConnected tests. With
// nothing set up it does no harm and returns null, as after a failed open.
TDecodeStreamPtr TBassHTTPStreamDataProvider::TakeDownChannel() {
    for (TClient& client : fClients)
        if (client.Split) {
            client.Mixer->RemoveSource(client.Split);
            client.Split.reset();
        }
    fRootSplit.reset();
    return std::move(fDownload);
}

void TBassHTTPStreamDataProvider::UpdateTitle() {
    if (IsDeleting())
        return;
    QString title;
    {
        TUpdateLocker lock(*this);
        if (!fDownload)
            return;
        title = PlainTitle(fDownload->Title());
        // An empty title keeps the previous one and a repeated title is not sent again: A, A,
        // empty, B gives two messages, A and B.
        if (title.isEmpty() || title == fSongTitle)
            return;
        fSongTitle = title;
    }
    SendMessageWithData(cStreamDataProviderSongTitle, {title});
}

TSoundChannelPtr TBassHTTPStreamDataProvider::GetClientStream() {
    TUpdateLocker lock(*this);
    TClient client;
    // Uses the format of the last connection, so a client can be created during an outage too. It
    // then has no split, and its mixer gets one in the next SetUpChannel. The client is listed
    // only after every step has succeeded.
    client.Mixer = BassCheck(QStringLiteral("BASS_StreamCreate"), [&] {
        return TMixerStream::Create(fChannelInfo.SampleRate, fChannelInfo.Channels, 0);
    });
    if (fRootSplit) {
        client.Split = BassCheck(QStringLiteral("BASS_Split_StreamCreate"),
                                 [&] { return TSplitStream::CreateSibling(fRootSplit); });
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
                  [&] { client.Mixer->AddSource(client.Split, 0); });
    }
    fClients.push_back(client);
    return client.Mixer;
}

// The mixer returned by GetClientStream identifies the client. A stream that is unknown or was
// already freed is ignored.
void TBassHTTPStreamDataProvider::FreeClientStream(const TSoundChannelPtr& iStream) {
    TUpdateLocker lock(*this);
    const auto found = std::find_if(fClients.begin(), fClients.end(),
                                    [&](const TClient& iClient) { return iClient.Mixer == iStream; });
    if (found == fClients.end())
        return;
    if (found->Split)
        found->Mixer->RemoveSource(found->Split);
    fClients.erase(found);
}

QString TBassHTTPStreamDataProvider::GetDynamicTitle() {
    TReadLocker lock(*this);
    return fErrorMessage.isEmpty() ? fSongTitle : fErrorMessage;
}

bool TBassHTTPStreamDataProvider::IsConnected() {
    TReadLocker lock(*this);
    return fDownload != nullptr;
}

void TBassHTTPStreamDataProvider::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetSender() != GetObjectID())
        return;
    const QString& type = iMessage->GetMessageType();
    if (type == cMetaSync)
        UpdateTitle();
    else if (type == cEndSync)
        HandleEnd(iMessage->GetData(0).value<std::uint64_t>());
    else if (type == cTryReconnect)
        TryReconnect();
}

void TBassHTTPStreamDataProvider::HandleEnd(std::uint64_t iConnection) {
    TDecodeStreamPtr channel;
    {
        TUpdateLocker lock(*this);
        // A null download means the loss has been handled already; a different number means the
        // end belongs to an earlier connection.
        if (!fDownload || iConnection != fConnection)
            return;
        channel = TakeDownChannel();
        // Failed attempts leave this time alone, so the reported outage grows from the first loss:
        // with an interval of 1000 ms, about 1000, then 2000, plus the time the attempts took.
        fDisconnectTime = NowMs();
        fErrorMessage = QStringLiteral("Connection lost");
    }
    // Zero marks the moment of the loss itself. TBassStreamData compares this number with its
    // timeout.
    SendMessageWithData(cConnectionLost, {0});
    Post(cTryReconnect, {}, fReconnectInterval);
    fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                      Translate("Stream connection to %1 lost").arg(fURL));
}

// Each run either restores the connection or posts the next attempt, so one chain of attempts is
// under way after a loss.
void TBassHTTPStreamDataProvider::TryReconnect() {
    try {
        TDecodeStreamPtr channel = Open();
        TUpdateLocker lock(*this);
        SetUpChannel(std::move(channel));
        // Cleared only once the channel is in place; until then GetDynamicTitle shows the error
        // instead of the song title.
        fErrorMessage.clear();
    } catch (const std::exception& error) {
        std::int64_t lost = 0;
        TDecodeStreamPtr channel;
        {
            TUpdateLocker lock(*this);
            fErrorMessage = ExceptionMessage(error);
            // Needed when the open succeeded but SetUpChannel threw: it removes the splits and the
            // download set so far, so the provider counts as disconnected again.
            channel = TakeDownChannel();
            lost = NowMs() - fDisconnectTime;
        }
        SendMessageWithData(cConnectionLost, {QVariant::fromValue(lost)});
        Post(cTryReconnect, {}, fReconnectInterval);
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          Translate("Unable to reconnect to %1 after %2 milliseconds: %3")
                                              .arg(fURL)
                                              .arg(lost)
                                              .arg(ExceptionMessage(error)));
        return;
    }
    std::int64_t lost = 0;
    {
        TReadLocker lock(*this);
        lost = NowMs() - fDisconnectTime;
    }
    SendMessage(cConnectionEstablished);
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcWarning, Translate("Reconnected to %1 after %2 milliseconds").arg(fURL).arg(lost));
}
