#pragma once

#include "modules/EmberPlus/GlowCodec.h"
#include "modules/EmberPlus/GlowTree.h"
#include "modules/EmberPlus/S101Framing.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The protocol end of a consumer of a provider's tree: it is handed the bytes that the
// provider sends, decodes them into its tree and hands on the bytes of the GetDirectory
// request for every node that the tree learns of (and the answer to every keep-alive
// request). It owns no connection and no lock: its
// owner serialises every call, and every event runs inside the call that caused it.
class TEmberPlusConsumer {
public:
    TEmberPlusConsumer();
    TEmberPlusConsumer(const TEmberPlusConsumer&) = delete;
    TEmberPlusConsumer& operator=(const TEmberPlusConsumer&) = delete;

    // Any split of the stream gives the same tree. Bad input is reported through OnError
    // and dropped up to the next frame; it never throws.
    void DataReceived(const QByteArray& iData);
    // A new connection: nothing half-received of the old one counts.
    void ResetInput();

    // The owner starts a discovery by clearing the tree and enumerating it.
    TGlowTree& GetTree() { return fTree; }

    std::function<void(TEmberPlusConsumer& iSender, const QByteArray& iBytes)> fOnSendBytes;
    std::function<void(TEmberPlusConsumer& iSender)> fOnTreeChanged;
    std::function<void(TEmberPlusConsumer& iSender, TGlowTreeParameter& iParameter)> fOnParameterChanged;
    // What the decoder refused or the tree could not take.
    std::function<void(TEmberPlusConsumer& iSender, const QString& iError)> fOnError;

private:
    void RequestDirectory(const TGlowPath& iPath);
    void MessageReceived(const QByteArray& iPayload);
    void Error(const QString& iError);

    TGlowTree fTree;
    TGlowDecoder fGlowDecoder;
    S101::TDecoder fFrameDecoder;
};
