#pragma once

#include "modules/BassAudio/StreamData/BassStreamDataInterfaces.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/Render/MixerStream.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <cstdint>
#include <vector>

// What the provider of an internet stream tells its observers.
inline const QString cConnectionLost = QStringLiteral("CONNECTION_LOST"); // ms since the loss
inline const QString cConnectionEstablished = QStringLiteral("CONNECTION_ESTABLISHED");
inline const QString cStreamDataProviderSongTitle = QStringLiteral("STREAMDATAPROVIDER_SONGTITLE");

// One download of an internet stream, shared by every item that plays its URL at the same
// time: each client stream is a mixer of its own that a split of the download plays into. The
// provider keeps the connection alive: after a loss it tries again every reconnect interval
// for as long as it lives, and the client streams carry the new connection's audio. The
// clients' outputs keep the download flowing: a stream source's channel runs from its
// creation on.
class TBassHTTPStreamDataProvider : public TUpdateObject, public virtual IBassHTTPStreamDataProvider {
    ONDALIS_OBJECT(TBassHTTPStreamDataProvider, TUpdateObject)
public:
    static constexpr int cReconnectInterval = 1000;

    // Opens the URL at once: one that cannot be reached fails the creation.
    TBassHTTPStreamDataProvider(IInstanceDataPtr iInstance, QString iURL,
                                int iReconnectInterval = cReconnectInterval);

    QString GetURL() override { return fURL; }
    QString GetDescription() override { return fURL; }
    TSoundChannelPtr GetClientStream() override;
    void FreeClientStream(const TSoundChannelPtr& iStream) override;
    bool HasDynamicTitle() override { return true; }
    // The reason the stream is not connected, else its last title.
    QString GetDynamicTitle() override;

    // Connected now (tests).
    bool IsConnected();

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void CreateMessageQueue() override;
    // A reconnect waits on the network: it holds the object's lock only to swap channels.
    bool LockForMessage() override { return true; }
    void UnlockForMessage() override {}
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    friend IBassHTTPStreamDataProviderPtr GetHTTPStreamDataProvider(const IInstanceDataPtr&, const QString&);
    struct TClient {
        TMixerStreamPtr Mixer;
        TSplitStreamPtr Split; // empty while disconnected
    };
    TDecodeStreamPtr Open();
    // Under the update lock: takes iChannel as the download and plays it into every client.
    void SetUpChannel(TDecodeStreamPtr iChannel);
    // Under the update lock: the download leaves the clients; returns
    // it, for freeing outside the lock (which waits for its decoder).
    TDecodeStreamPtr TakeDownChannel();
    void UpdateTitle();
    void Post(const QString& iType, TVariantArray iData = {}, int iDelay = 0);
    void HandleEnd(std::uint64_t iConnection);
    void TryReconnect();

    const QString fURL;
    const int fReconnectInterval;
    TDecodeStreamPtr fDownload;
    TSplitStreamPtr fRootSplit;
    TChannelInfo fChannelInfo;
    std::vector<TClient> fClients;
    std::uint64_t fConnection = 0; // counts the connections, so that a late end of one is ignored
    QString fErrorMessage;
    QString fSongTitle;
    std::int64_t fDisconnectTime = 0;
    // The registry that found it for its URL, which it leaves when it goes.
    std::weak_ptr<IInterface> fRegistry;
};

// The live provider of iURL (exact comparison), or a new one that then serves every later
// caller while it lives. Raises when the URL cannot be opened.
IBassHTTPStreamDataProviderPtr GetHTTPStreamDataProvider(const IInstanceDataPtr& iInstance,
                                                         const QString& iURL);
