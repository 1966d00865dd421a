#include "Classes/Audio/AudioDeviceConfig.h"

#include "Classes/Audio/PreListenFallback.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"

namespace {

const QString cDevicesCategory = QStringLiteral("devices");
const QString cDefaultSlot = QStringLiteral("Default");
// Slot IDs run from region 1 to at most this region.
constexpr int cMaxRegion = 255;

int TypeIndex(TAudioDeviceType iDeviceType) {
    return iDeviceType == TAudioDeviceType::adtPlayback ? 0 : 1;
}

QString RegionSlot(const QString& iID, int iRegion) {
    return QStringLiteral("%1_Region%2").arg(iID).arg(iRegion);
}

QString JoinPath(std::initializer_list<QString> iParts) {
    return QStringList(iParts).join(QLatin1Char('\\'));
}

IStringsPtr CopyOf(const IStringsPtr& iValue) {
    auto copy = std::make_shared<TStringsAdapter>();
    if (iValue)
        copy->AddStrings(iValue);
    return copy;
}

} // namespace

TAudioDeviceConfig::TAudioDeviceConfig(IInstanceDataPtr iInstance) : TUpdateObject(std::move(iInstance)) {
    fChangeMessage = QStringLiteral("AUDIODEVICECONFIG_CHANGE");
    for (TAudioDeviceType type : {TAudioDeviceType::adtPlayback, TAudioDeviceType::adtRecording})
        Assignment(type) = CopyOf(fInstance->GetConfig()->ReadSectionValues(cDevicesCategory, SectionName(type)));
    const QString defaults = Translate("Default devices");
    AppendNode(TAudioDeviceType::adtPlayback, cDefaultSlot, QString(),
               JoinPath({defaults, Translate("Default playback device")}), InterfaceID<IPlaybackDevice>(), true);
    AppendNode(TAudioDeviceType::adtPlayback, QStringLiteral("DefaultPFL"), cDefaultSlot,
               JoinPath({defaults, Translate("Default PFL device")}), InterfaceID<IPlaybackDevice>(), true);
    AppendNode(TAudioDeviceType::adtRecording, cDefaultSlot, QString(),
               JoinPath({defaults, Translate("Default record device")}), InterfaceID<IRecordDevice>(), false);
    ResolveAll();
}

QString TAudioDeviceConfig::SectionName(TAudioDeviceType iDeviceType) {
    return iDeviceType == TAudioDeviceType::adtPlayback ? QStringLiteral("Playback") : QStringLiteral("Recording");
}

IStringsPtr& TAudioDeviceConfig::Assignment(TAudioDeviceType iDeviceType) {
    return fAssignment[TypeIndex(iDeviceType)];
}

IAudioDeviceListPtr TAudioDeviceConfig::DeviceList(TAudioDeviceType iDeviceType) {
    if (iDeviceType == TAudioDeviceType::adtPlayback)
        return fInstance->GetPlaybackDevices();
    return fInstance->GetRecordDevices();
}

int TAudioDeviceConfig::RegionCount() {
    return std::min(fInstance->GetRegions()->GetCount(), cMaxRegion + 1);
}

// ---- slots ----------------------------------------------------------------------------

void TAudioDeviceConfig::AppendNode(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDefaultID,
                                    const QString& iReadablePath, const TInterfaceID& iFilterGUID,
                                    bool iAutoAddRegions) {
    fNodes.push_back({iDeviceType, iID, iDefaultID, iReadablePath, &iFilterGUID, false, nullptr});
    if (!iAutoAddRegions)
        return;
    const IStringsPtr regions = fInstance->GetRegions();
    for (int n = 1; n < RegionCount(); ++n)
        fNodes.push_back({iDeviceType, RegionSlot(iID, n), iDefaultID.isEmpty() ? iID : RegionSlot(iDefaultID, n),
                          iReadablePath + QLatin1Char('\\') + regions->GetItem(n), &iFilterGUID, false, nullptr});
}

void TAudioDeviceConfig::AddNode(TAudioDeviceType iDeviceType, const QString& iID, const QString& iDefaultID,
                                 const QString& iReadablePath, const TInterfaceID& iFilterGUID,
                                 bool iAutoAddRegions) {
    TUpdateLocker lock(*this);
    AppendNode(iDeviceType, iID, iDefaultID, iReadablePath, iFilterGUID, iAutoAddRegions);
    fChanged |= cdAudioDeviceConfigNodes;
}

void TAudioDeviceConfig::DeleteNodesByPrefix(TAudioDeviceType iDeviceType, const QString& iPrefix) {
    TUpdateLocker lock(*this);
    const auto removed = std::remove_if(fNodes.begin(), fNodes.end(), [&](const TDeviceConfigNode& n) {
        return n.DeviceType == iDeviceType && n.ID.startsWith(iPrefix, Qt::CaseSensitive);
    });
    if (removed == fNodes.end())
        return;
    fNodes.erase(removed, fNodes.end());
    fChanged |= cdAudioDeviceConfigNodes;
}

int TAudioDeviceConfig::GetNodeCount() {
    TReadLocker lock(*this);
    return static_cast<int>(fNodes.size());
}

TDeviceConfigNode TAudioDeviceConfig::GetNode(int iIndex) {
    TReadLocker lock(*this);
    CheckListIndex(iIndex, static_cast<int>(fNodes.size()));
    TDeviceConfigNode node = fNodes[iIndex];
    node.CacheValid = false;
    node.CacheDevice = nullptr;
    return node;
}

TDeviceConfigNode* TAudioDeviceConfig::FindNode(TAudioDeviceType iDeviceType, const QString& iID) {
    for (TDeviceConfigNode& node : fNodes)
        if (node.DeviceType == iDeviceType && node.ID == iID)
            return &node;
    return nullptr;
}

// ---- assignments ----------------------------------------------------------------------

IStringsPtr TAudioDeviceConfig::GetAssignment(TAudioDeviceType iDeviceType) {
    TReadLocker lock(*this);
    return CopyOf(Assignment(iDeviceType));
}

void TAudioDeviceConfig::SetAssignment(TAudioDeviceType iDeviceType, const IStringsPtr& iValue) {
    TUpdateLocker lock(*this);
    Assignment(iDeviceType) = CopyOf(iValue);
    fChanged |= cdAudioDeviceConfigAssignment;
}

void TAudioDeviceConfig::SetSingleAssignment(TAudioDeviceType iDeviceType, const QString& iID,
                                             const QString& iDevice) {
    TUpdateLocker lock(*this);
    Assignment(iDeviceType)->SetValue(iID, iDevice);
    fChanged |= cdAudioDeviceConfigAssignment;
}

// ---- devices --------------------------------------------------------------------------

IAudioDevicePtr TAudioDeviceConfig::GetDefaultDevice(TAudioDeviceType iDeviceType) {
    const IAudioDeviceListPtr list = DeviceList(iDeviceType);
    TReadLocker lock(*list);
    for (int i = 0; i < list->GetCount(); ++i)
        if (IAudioDevicePtr device = list->GetAudioDevice(i);
            device->GetID() != cNoAudioDeviceID && device->GetDeviceClass() != cEncoderDeviceClass)
            return device;
    return nullptr;
}

IAudioDevicePtr TAudioDeviceConfig::GetNoAudioDevice(TAudioDeviceType iDeviceType) {
    return DeviceList(iDeviceType)->FindByID(cNoAudioDeviceID);
}

// Without a device of its type, a chain ends at the no-audio device: a player still runs there,
// at real-time speed with all its events, where no device at all would leave it dead.
IAudioDevicePtr TAudioDeviceConfig::ChainEnd(TAudioDeviceType iDeviceType) {
    if (IAudioDevicePtr device = GetDefaultDevice(iDeviceType))
        return device;
    return GetNoAudioDevice(iDeviceType);
}

IPlaybackDevicePtr TAudioDeviceConfig::GetNoAudioPlaybackDevice() {
    return std::dynamic_pointer_cast<IPlaybackDevice>(GetNoAudioDevice(TAudioDeviceType::adtPlayback));
}

IPlaybackDeviceListPtr TAudioDeviceConfig::GetNoAudioRegionDevices() {
    auto result = CreateObject<TPlaybackDeviceList>(fInstance);
    const IPlaybackDevicePtr device = GetNoAudioPlaybackDevice();
    for (int n = 1; n < RegionCount(); ++n)
        result->Add(device);
    return result;
}

IAudioDevicePtr TAudioDeviceConfig::GetAudioDevice(TAudioDeviceType iDeviceType, const QString& iID) {
    {
        TReadLocker lock(*this);
        if (const TDeviceConfigNode* node = FindNode(iDeviceType, iID))
            return node->CacheDevice;
    }
    return ChainEnd(iDeviceType);
}

IPlaybackDevicePtr TAudioDeviceConfig::GetPlaybackDevice(const QString& iID) {
    return std::dynamic_pointer_cast<IPlaybackDevice>(GetAudioDevice(TAudioDeviceType::adtPlayback, iID));
}

IPlaybackDeviceListPtr TAudioDeviceConfig::GetRegionDevices(const QString& iID) {
    auto result = CreateObject<TPlaybackDeviceList>(fInstance);
    for (int n = 1; n < RegionCount(); ++n)
        result->Add(GetPlaybackDevice(RegionSlot(iID, n)));
    return result;
}

IRecordDevicePtr TAudioDeviceConfig::GetRecordDevice(const QString& iID) {
    return std::dynamic_pointer_cast<IRecordDevice>(GetAudioDevice(TAudioDeviceType::adtRecording, iID));
}

// ---- resolution -----------------------------------------------------------------------

void TAudioDeviceConfig::UpdateDevices() {
    TUpdateLocker lock(*this);
    ResolveAll();
}

void TAudioDeviceConfig::IncUpdateState() {
    TUpdateObject::IncUpdateState();
    ResolveAll();
}

void TAudioDeviceConfig::ResolveAll() {
    for (TDeviceConfigNode& node : fNodes) {
        node.CacheValid = false;
        node.CacheDevice = nullptr;
    }
    const IAudioDevicePtr defaults[2] = {ChainEnd(TAudioDeviceType::adtPlayback),
                                         ChainEnd(TAudioDeviceType::adtRecording)};
    for (TDeviceConfigNode& node : fNodes)
        Resolve(node, defaults);
    ApplyPreListenFallback();
}

void TAudioDeviceConfig::ApplyPreListenFallback() {
    constexpr TAudioDeviceType playback = TAudioDeviceType::adtPlayback;
    const IAudioDeviceListPtr devices = DeviceList(playback);
    const auto defaultOf = [this](const QString& iID) {
        const TDeviceConfigNode* node = FindNode(playback, iID);
        return node && node->DefaultID != cNoAudioDeviceID ? node->DefaultID : QString();
    };
    const auto assigned = [this, &devices](const QString& iID) {
        const QString device = Assignment(playback)->GetValue(iID);
        return !device.isEmpty() && devices->FindByID(device);
    };
    std::vector<TPreListenSlotState> slots;
    std::vector<TDeviceConfigNode*> nodes;
    for (TDeviceConfigNode& node : fNodes)
        if (node.DeviceType == playback) {
            slots.push_back(PreListenStateOf(
                node.ID, node.CacheDevice ? node.CacheDevice->GetID() : QString(), defaultOf, assigned));
            nodes.push_back(&node);
        }
    const QSet<QString> onAir = OnAirDeviceIDs(slots);
    const IAudioDevicePtr fallback = GetNoAudioDevice(playback);
    // Per on-air device, how many slots were moved off it.
    QMap<QString, int> moved;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!NeedsPreListenFallback(slots[i], onAir))
            continue;
        ++moved[nodes[i]->CacheDevice->GetDisplayName()];
        nodes[i]->CacheDevice = fallback;
    }
    QStringList report;
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        report << Translate("Pre-listen of %1 slot(s) plays on %2 instead of %3, which is on air")
                      .arg(it.value())
                      .arg(fallback ? fallback->GetDisplayName() : QString(), it.key());
    if (report == fPreListenReport)
        return;
    fPreListenReport = report;
    // Silent pre-listen is worth a warning; another device is only news.
    const bool silent = fallback && fallback->GetID() == cNoAudioDeviceID;
    if (const ILoggerPtr logger = fInstance->GetLogger())
        for (const QString& line : report)
            logger->SystemLog(silent ? TLogCategory::lcWarning : TLogCategory::lcInfo, line);
}

IAudioDevicePtr TAudioDeviceConfig::Resolve(TDeviceConfigNode& ioNode, const IAudioDevicePtr (&iDefaults)[2]) {
    if (ioNode.CacheValid)
        return ioNode.CacheDevice;
    // Marked before following the chain: a chain that loops back ends here, with no device,
    // instead of recursing for ever.
    ioNode.CacheValid = true;
    IAudioDevicePtr device;
    const QString assigned = Assignment(ioNode.DeviceType)->GetValue(ioNode.ID);
    if (!assigned.isEmpty())
        device = DeviceList(ioNode.DeviceType)->FindByID(assigned);
    if (!device) {
        if (ioNode.DefaultID == cNoAudioDeviceID)
            device = GetNoAudioDevice(ioNode.DeviceType);
        else if (TDeviceConfigNode* fallback = FindNode(ioNode.DeviceType, ioNode.DefaultID);
                 fallback && !ioNode.DefaultID.isEmpty())
            device = Resolve(*fallback, iDefaults);
        else
            device = iDefaults[TypeIndex(ioNode.DeviceType)];
    }
    ioNode.CacheDevice = device;
    return device;
}

// ---- player slots ---------------------------------------------------------------------

QString PlayerDeviceSlot(int iPlaylist, int iPlayer) {
    return QStringLiteral("Player%1_%2").arg(iPlaylist).arg(iPlayer);
}

QString PlayerPFLDeviceSlot(int iPlaylist, int iPlayer) {
    return PlayerDeviceSlot(iPlaylist, iPlayer) + QStringLiteral("_PFL");
}

void AddPlayerDeviceNodes(IAudioDeviceConfig& iConfig, int iPlaylist, int iPlayer) {
    const QString player = JoinPath({Translate("Playlist %1").arg(iPlaylist + 1), Translate("Player %1").arg(iPlayer + 1)});
    const QString slot = PlayerDeviceSlot(iPlaylist, iPlayer);
    TUpdateObject::TUpdateLocker lock(iConfig);
    iConfig.AddNode(TAudioDeviceType::adtPlayback, slot, cDefaultSlot, JoinPath({player, Translate("Playback")}),
                    InterfaceID<IPlaybackDevice>(), true);
    iConfig.AddNode(TAudioDeviceType::adtPlayback, PlayerPFLDeviceSlot(iPlaylist, iPlayer), slot,
                    JoinPath({player, Translate("PFL")}), InterfaceID<IPlaybackDevice>(), true);
}
