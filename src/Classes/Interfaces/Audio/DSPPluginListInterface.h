#pragma once

#include "Classes/FileData/FileData.h"
#include "Classes/Interfaces/Audio/DSPPluginInterface.h"
#include "Classes/Lists/ConfigObjectList.h"

// An ordered chain of sound-processing plug-ins on one channel: the position in the list is
// the order of processing.
class IBassDSPPluginList : public virtual IConfigObjectList {
public:
    virtual void Attach(const TSoundChannelPtr& iChannel) = 0;
    virtual void Detach() = 0;
    // A new meter in front of every plug-in (behind them all); none while detached.
    virtual ILevelInfoPtr GetLevelBefore() = 0;
    virtual ILevelInfoPtr GetLevelAfter() = 0;
};
using IBassDSPPluginListPtr = std::shared_ptr<IBassDSPPluginList>;

class IBassStreamDSPPluginList : public virtual IBassDSPPluginList {
public:
    virtual IBassStreamDSPPluginPtr GetItem(int iIndex) = 0;
};
using IBassStreamDSPPluginListPtr = std::shared_ptr<IBassStreamDSPPluginList>;

class IBassFileDSPPluginList : public virtual IBassDSPPluginList {
public:
    virtual IBassFileDSPPluginPtr GetItem(int iIndex) = 0;
    // The file as the chain makes it: a new in-memory WAV file of float samples, or iFile
    // itself when no plug-in of the chain is enabled. Blocks the caller until done.
    virtual IFileDataPtr ProcessFile(const IFileDataPtr& iFile, const IProgressIndicatorPtr& iProgress) = 0;
};
using IBassFileDSPPluginListPtr = std::shared_ptr<IBassFileDSPPluginList>;
