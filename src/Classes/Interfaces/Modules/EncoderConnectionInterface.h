#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Lists/ConfigObjectList.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/EnumKeys.h"

#include <QString>

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

ONDALIS_ENUM(TEncoderConnectionState, "ecs", (ecsConnected, ecsConnecting, ecsDisconnected, ecsError), ())

// Change bits a connection announces ("CHANGE" with the bits as its data).
inline constexpr std::uint32_t cdEncoderConnectionSettings = 0x1000;
inline constexpr std::uint32_t cdEncoderConnectionState = 0x2000;
inline constexpr std::uint32_t cdEncoderConnectionListeners = 0x10000;

// One destination of the encoder's master signal, with its own copy of it reduced to the
// regions and channel count it takes.
class IEncoderConnection : public virtual IConfigObject {
public:
    virtual IBassMixerPtr GetEncoderStream() = 0;
    // Attaches the connection to the master mixer (none: detaches it).
    virtual void SetEncoderStream(const IBassMixerPtr& iValue) = 0;
    virtual QString GetCustomCaption() = 0;
    virtual void SetCustomCaption(const QString& iValue) = 0;
    virtual TByteSet GetRegions() = 0;
    virtual void SetRegions(const TByteSet& iValue) = 0;
    // The chain on the connection's own signal.
    virtual IBassDSPPluginListPtr GetDSPPlugins() = 0;
    virtual TEncoderConnectionState GetState() = 0;
    virtual int GetListeners() = 0;
    virtual void SetStreamTitle(const QString& iTitle, bool iImmediately) = 0;
    // An item started in iRegion; only connections taking that region hear of it.
    virtual void ItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) = 0;
};
using IEncoderConnectionPtr = std::shared_ptr<IEncoderConnection>;

// The encoder's connections, stored in "encoder" as "Connection0", "Connection1", ...
class IEncoderConnectionList : public virtual IConfigObjectList {
public:
    virtual IEncoderConnectionPtr GetItem(int iIndex) = 0;
    virtual IBassMixerPtr GetEncoderStream() = 0;
    // Passed to every connection, in list order; the same stream again does nothing.
    virtual void SetEncoderStream(const IBassMixerPtr& iValue) = 0;
    virtual void SetStreamTitle(const QString& iTitle, bool iImmediately) = 0;
    virtual void ItemStarted(const IPlaylistItemPtr& iItem, quint8 iRegion) = 0;
};
using IEncoderConnectionListPtr = std::shared_ptr<IEncoderConnectionList>;
