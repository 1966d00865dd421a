#pragma once

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/InterfaceID.h"
#include "Classes/Object/UpdateObject.h"

#include <deque>

enum class TAudioDeviceType { adtPlayback, adtRecording };

// A logical device slot: what a place that makes or takes sound asks for ("Player0_1",
// "Cartwall_PFL" ...). Known by its type and ID together.
struct TDeviceConfigNode {
    TAudioDeviceType DeviceType = TAudioDeviceType::adtPlayback;
    QString ID;
    // The slot to fall back to: another slot of the type, "NOAUDIO", or empty for the
    // type's default device.
    QString DefaultID;
    // Its place in the settings tree, parts joined by "\".
    QString ReadablePath;
    // The interface a device must implement to be offered for the slot.
    const TInterfaceID* FilterGUID = nullptr;
    bool CacheValid = false;
    IAudioDevicePtr CacheDevice;
};

// The mapping of slots to devices: the operator's assignments ("devices", sections
// "Playback" and "Recording": slot ID = device ID), and where nothing present is assigned,
// the chain of default slots. Every change resolves all slots again before
// "AUDIODEVICECONFIG_CHANGE" goes out, so observers see the new mapping.
class IAudioDeviceConfig : public virtual IUpdateObject {
public:
    // With iAutoAddRegions, also one slot per region beyond the first ("%s_Region%d"),
    // falling back to the same region's default slot. Adding a slot that exists adds it
    // again; lookups find the first.
    virtual void AddNode(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDefaultID,
                         const QString& iReadablePath, const TInterfaceID& iFilterGUID, bool iAutoAddRegions) = 0;
    // The slots of the type whose IDs begin with iPrefix (case counts).
    virtual void DeleteNodesByPrefix(TAudioDeviceType iDeviceType, const QString& iPrefix) = 0;
    virtual int GetNodeCount() = 0;
    // Without its resolution; ERangeError outside the list.
    virtual TDeviceConfigNode GetNode(int iIndex) = 0;
    // A copy.
    virtual IStringsPtr GetAssignment(TAudioDeviceType iDeviceType) = 0;
    virtual void SetAssignment(TAudioDeviceType iDeviceType, const IStringsPtr& iValue) = 0;
    virtual void SetSingleAssignment(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDevice) = 0;
    // The first device of the type's list that is neither the no-audio one nor one of the
    // encoder's; none when there is none.
    virtual IAudioDevicePtr GetDefaultDevice(TAudioDeviceType iDeviceType) = 0;
    virtual IAudioDevicePtr GetNoAudioDevice(TAudioDeviceType iDeviceType) = 0;
    virtual IPlaybackDevicePtr GetNoAudioPlaybackDevice() = 0;
    // The no-audio output once per region beyond the first.
    virtual IPlaybackDeviceListPtr GetNoAudioRegionDevices() = 0;
    // For callers whose device lists changed without a change of the configuration.
    virtual void UpdateDevices() = 0;
    // The device of the first slot of the type and ID; when no slot has the ID, the type's
    // default device, else its no-audio device. None only while neither is listed.
    virtual IAudioDevicePtr GetAudioDevice(TAudioDeviceType iDeviceType, const QString& iID) = 0;
    virtual IPlaybackDevicePtr GetPlaybackDevice(const QString& iID) = 0;
    // The slot's devices for regions 1 to the last.
    virtual IPlaybackDeviceListPtr GetRegionDevices(const QString& iID) = 0;
    virtual IRecordDevicePtr GetRecordDevice(const QString& iID) = 0;
};
using IAudioDeviceConfigPtr = std::shared_ptr<IAudioDeviceConfig>;

// Change bits of the configuration.
inline constexpr std::uint32_t cdAudioDeviceConfigNodes = 1;
inline constexpr std::uint32_t cdAudioDeviceConfigAssignment = 2;

class TAudioDeviceConfig : public TUpdateObject, public virtual IAudioDeviceConfig {
    ONDALIS_OBJECT(TAudioDeviceConfig, TUpdateObject)
public:
    // Reads the assignments and adds the default slots. The instance's device lists and
    // regions must exist.
    explicit TAudioDeviceConfig(IInstanceDataPtr iInstance);

    void AddNode(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDefaultID,
                 const QString& iReadablePath, const TInterfaceID& iFilterGUID, bool iAutoAddRegions) override;
    void DeleteNodesByPrefix(TAudioDeviceType iDeviceType, const QString& iPrefix) override;
    int GetNodeCount() override;
    TDeviceConfigNode GetNode(int iIndex) override;
    IStringsPtr GetAssignment(TAudioDeviceType iDeviceType) override;
    void SetAssignment(TAudioDeviceType iDeviceType, const IStringsPtr& iValue) override;
    void SetSingleAssignment(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDevice) override;
    IAudioDevicePtr GetDefaultDevice(TAudioDeviceType iDeviceType) override;
    IAudioDevicePtr GetNoAudioDevice(TAudioDeviceType iDeviceType) override;
    IPlaybackDevicePtr GetNoAudioPlaybackDevice() override;
    IPlaybackDeviceListPtr GetNoAudioRegionDevices() override;
    void UpdateDevices() override;
    IAudioDevicePtr GetAudioDevice(TAudioDeviceType iDeviceType, const QString& iID) override;
    IPlaybackDevicePtr GetPlaybackDevice(const QString& iID) override;
    IPlaybackDeviceListPtr GetRegionDevices(const QString& iID) override;
    IRecordDevicePtr GetRecordDevice(const QString& iID) override;

    // The configuration section of a type's assignment.
    static QString SectionName(TAudioDeviceType iDeviceType);

protected:
    // Resolves before the change message goes out.
    void IncUpdateState() override;

private:
    void AppendNode(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDefaultID,
                    const QString& iReadablePath, const TInterfaceID& iFilterGUID, bool iAutoAddRegions);
    IAudioDeviceListPtr DeviceList(TAudioDeviceType iDeviceType);
    IStringsPtr& Assignment(TAudioDeviceType iDeviceType);
    int RegionCount();
    // What a chain without an assignment ends at: the default device, else the no-audio one.
    IAudioDevicePtr ChainEnd(TAudioDeviceType iDeviceType);
    void ResolveAll();
    // Moves pre-listen slots off the devices that are on air, and says so in the system log
    // when what it moved changed.
    void ApplyPreListenFallback();
    IAudioDevicePtr Resolve(TDeviceConfigNode& ioNode, const IAudioDevicePtr (&iDefaults)[2]);
    TDeviceConfigNode* FindNode(TAudioDeviceType iDeviceType, const QString& iID);

    std::deque<TDeviceConfigNode> fNodes;
    IStringsPtr fAssignment[2];
    // What the last resolution logged of the pre-listen fallback.
    QStringList fPreListenReport;
};

// The playback slots of one player (playlist and player counted from 0): "Player%d_%d"
// falling back to "Default", and its pre-listen "Player%d_%d_PFL" falling back to it.
void AddPlayerDeviceNodes(IAudioDeviceConfig& iConfig, int iPlaylist, int iPlayer);
QString PlayerDeviceSlot(int iPlaylist, int iPlayer);
QString PlayerPFLDeviceSlot(int iPlaylist, int iPlayer);
