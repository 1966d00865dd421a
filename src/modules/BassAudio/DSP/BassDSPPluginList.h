#pragma once

#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"

// The change bit of the chain's channel.
inline constexpr std::uint32_t cdDSPChannel = 0x1000;

// A chain of sound-processing plug-ins on one channel, made empty and active. At the end of
// every update that changed its content, order or channel, every plug-in is attached again
// at -3 x its index (the first at 0, then -3, -6 ...), so the list order is the order of
// processing and each plug-in's own meters (its priority +- 1) stand between it and its
// neighbours. A passive copy (CreateEmpty) neither activates nor attaches its plug-ins.
class TBaseBassDSPPluginList : public TConfigObjectList, public virtual IBassDSPPluginList {
    ONDALIS_OBJECT(TBaseBassDSPPluginList, TConfigObjectList, PersistentXMLNodeNameAttribute("DSPPlugins"),
                   PersistentListGUIDsAttribute::Of<IBassDSPPluginList, IBassDSPPlugin>())
public:
    explicit TBaseBassDSPPluginList(IInstanceDataPtr iInstance);

    void Attach(const TSoundChannelPtr& iChannel) override;
    void Detach() override;
    // Stored "VST" and "WinampDSP" entries are left out with a warning each: those plug-ins
    // are libraries of another system.
    void SetConfig(const IConfigValuesListPtr& iValue) override;
    // At priority 1, in front of every plug-in.
    ILevelInfoPtr GetLevelBefore() override;
    // At priority -999, behind chains of up to 333 plug-ins.
    ILevelInfoPtr GetLevelAfter() override;

    static constexpr int cPriorityStep = -3;

protected:
    void IncUpdateState() override;
    void DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                        bool iClearing) override;
    void SetChannel(const TSoundChannelPtr& iChannel);

    TSoundChannelPtr fChannel;
};

// A chain on a live stream.
class TBassStreamDSPPluginList : public TBaseBassDSPPluginList, public virtual IBassStreamDSPPluginList {
    ONDALIS_OBJECT(TBassStreamDSPPluginList, TBaseBassDSPPluginList,
                   PersistentXMLNodeNameAttribute("StreamDSPPlugins"),
                   PersistentListGUIDsAttribute::Of<IBassStreamDSPPluginList, IBassStreamDSPPlugin>())
public:
    using TBaseBassDSPPluginList::TBaseBassDSPPluginList;
    IBassStreamDSPPluginPtr GetItem(int iIndex) override;
};

// A chain that processes files offline.
class TBassFileDSPPluginList : public TBaseBassDSPPluginList, public virtual IBassFileDSPPluginList {
    ONDALIS_OBJECT(TBassFileDSPPluginList, TBaseBassDSPPluginList,
                   PersistentXMLNodeNameAttribute("FileDSPPlugins"),
                   PersistentListGUIDsAttribute::Of<IBassFileDSPPluginList, IBassFileDSPPlugin>())
public:
    using TBaseBassDSPPluginList::TBaseBassDSPPluginList;
    IBassFileDSPPluginPtr GetItem(int iIndex) override;
    // The chain runs in stages: a new one begins at the first plug-in and at each that needs
    // the whole file first (enabled or not), and each stage decodes the float WAV file that
    // the stage before made, holding the whole of it in memory. The stages work on copies
    // of the enabled plug-ins, so the chain may be edited meanwhile. A cancel ends the
    // reading; what was read until then is the result.
    IFileDataPtr ProcessFile(const IFileDataPtr& iFile, const IProgressIndicatorPtr& iProgress) override;

    static constexpr int cBlockSize = 131072;
};
