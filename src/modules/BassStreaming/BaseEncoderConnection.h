#pragma once

#include "Classes/Interfaces/Modules/EncoderConnectionInterface.h"
#include "Classes/Storage/ConfigObject.h"
#include "Platform/Sound/Render/MixerStream.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <vector>

// The base of every destination of the encoder's master signal. Attached to the master, a
// connection reads it through a slave split, reduced by a matrix to its regions and channel
// count, into a mixer of its own (its signal, which subclasses encode or play). The signal
// plays, silent, on the no-audio output while the connection is attached, so that it runs
// in real time whether or not anything encodes it. The connection's own chain of
// sound processing works on its signal, in the playout only.
class TBaseEncoderConnection : public TConfigObject, public virtual IEncoderConnection {
    ONDALIS_OBJECT(TBaseEncoderConnection, TConfigObject, PersistentXMLNodeNameAttribute("EncoderConnection"))
public:
    explicit TBaseEncoderConnection(const IInstanceDataPtr& iInstance);

    static QString ClassTypeDescription(const TInstanceObjectClass&);

    IBassMixerPtr GetEncoderStream() override;
    void SetEncoderStream(const IBassMixerPtr& iValue) override;
    QString GetCustomCaption() override;
    void SetCustomCaption(const QString& iValue) override;
    TByteSet GetRegions() override;
    void SetRegions(const TByteSet& iValue) override;
    IBassDSPPluginListPtr GetDSPPlugins() override;
    TEncoderConnectionState GetState() override;
    int GetListeners() override;
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override {}
    void ItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) override;
    // The custom caption unless it is empty.
    QString GetCaption() override;

    // The rows (connection channels) by columns (master channels) the splitter mixes with;
    // empty while detached.
    std::vector<float> GetMatrix();

protected:
    virtual void DoStart() {}
    virtual void DoStop() {}
    virtual void DoItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) {}

    void DoActivate() override;
    void DoDeactivate() override;
    // "Regions" is written only when it is not the common region alone; the chain goes in
    // the sub-sections "DSPPlugin0_...", "DSPPlugin1_...".
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void BeforeDestruction() override;

    // Inside an update.
    void SetState(TEncoderConnectionState iValue);
    void SetListenerCount(int iValue);

    TEncoderConnectionState fState = TEncoderConnectionState::ecsDisconnected;
    int fListeners = 0;
    QString fCustomCaption;
    IBassMixerPtr fEncoderStream;
    TSplitStreamPtr fSplitter;
    TMixerStreamPtr fDownmix;
    // The connection's channel count when at least 1; else the master's channels per region.
    int fForcedChannelCount = 0;
    int fEffectiveChannelCount = 0;
    TByteSet fRegions;
    IBassDSPPluginListPtr fDSPPlugins;
    // What pulls the signal: the no-audio output's mixer unless a subclass plays it elsewhere.
    IBassMixerPtr fPlaybackMixer;
    // The signal is pulled at volume 0, so that it runs without being heard.
    bool fMuteChannel = true;

private:
    void Detach();
    void UpdateMatrix();
};
