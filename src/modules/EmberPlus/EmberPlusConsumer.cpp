/*
 * Connects the parts of an Ember+ consumer. Received bytes go through the frame decoder to the
 * Glow decoder, whose nodes and parameters enter the tree. The tree in turn asks for the children
 * of nodes, which leaves as a request through fOnSendBytes, and its changes are passed on to the
 * owner's handlers.
 */
#include "modules/EmberPlus/EmberPlusConsumer.h"

#include "modules/EmberPlus/BERCoding.h"

// The callbacks capture this, so the consumer must stay at its address while its decoders and tree
// are in use. The owner's handlers are tested at each call and may therefore be set after
// construction.
TEmberPlusConsumer::TEmberPlusConsumer()
    : fGlowDecoder(
          [this](const TGlowNode& iNode, std::uint32_t iFields, const TGlowPath& iPath) {
              // A second element under an identifier already taken is refused by the tree;
              // the rest of the message still counts.
              try {
                  fTree.NodeReceived(iNode, iFields, iPath);
              } catch (const Exception& e) {
                  Error(e.Message());
              }
          },
          [this](const TGlowParameter& iParameter, std::uint32_t iFields, const TGlowPath& iPath) {
              try {
                  fTree.ParameterReceived(iParameter, iFields, iPath);
              } catch (const Exception& e) {
                  Error(e.Message());
              }
          }),
      fFrameDecoder([this](const QByteArray& iPayload) { MessageReceived(iPayload); },
                    [this](const QString& iError) { Error(iError); },
                    [this] {
                        if (fOnSendBytes)
                            fOnSendBytes(*this, S101::EncodeKeepAliveResponse());
                    }) {
    // A node the tree wants listed becomes a directory request for its path.
    fTree.fOnEnumerateNode = [this](TGlowTree&, const TGlowPath& iPath) { RequestDirectory(iPath); };
    fTree.fOnTreeChanged = [this](TGlowTree&) {
        if (fOnTreeChanged)
            fOnTreeChanged(*this);
    };
    fTree.fOnParameterChanged = [this](TGlowTree&, TGlowTreeParameter& iParameter) {
        if (fOnParameterChanged)
            fOnParameterChanged(*this, iParameter);
    };
}

void TEmberPlusConsumer::DataReceived(const QByteArray& iData) {
    fFrameDecoder.ReadBytes(iData.constData(), iData.size());
}

void TEmberPlusConsumer::ResetInput() {
    fFrameDecoder.Reset();
}

void TEmberPlusConsumer::MessageReceived(const QByteArray& iPayload) {
    try {
        // Elements decoded before a BER error stay in the tree, since each one was delivered as it
        // was read; only the rest of the message is lost.
        fGlowDecoder.Decode(iPayload);
    } catch (const BER::EBERError& e) {
        Error(QStringLiteral("Message refused: %1").arg(e.Message()));
    }
}

void TEmberPlusConsumer::RequestDirectory(const TGlowPath& iPath) {
    // With no sender set, the request is dropped without an error.
    if (!fOnSendBytes)
        return;
    // A shortened path would ask for another node's children.
    if (iPath.size() > cGlowMaxRequestPath) {
        Error(QStringLiteral("Node deeper than %1 levels not requested").arg(cGlowMaxRequestPath));
        return;
    }
    // Both flags are set because the whole request travels in a single package, which is first and
    // last at once.
    fOnSendBytes(*this, S101::EncodePackage(GlowGetDirectory(iPath),
                                            S101::cFlagFirstPackage | S101::cFlagLastPackage));
}

void TEmberPlusConsumer::Error(const QString& iError) {
    if (fOnError)
        fOnError(*this, iError);
}
