/*
 * Builds the IDs and display paths of the cartwall's playback slots and registers them. IDs are
 * fixed text and stay the same in every language, while the paths are made of translated names.
 */
#include "Playout/Cartwall/CartwallDeviceSlots.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Routines/Translation.h"

#include <QStringList>

namespace {

// Serves both as a slot of its own and as the fallback of the players' slots, so both uses must
// keep the same text.
const QString cOnAirSlot = QStringLiteral("Cartwall_OnAir");
const QString cPFLSlot = QStringLiteral("Cartwall_PFL");

// The backslash separates the levels of a path, as in "Cartwall\Player 3\PFL device" before
// translation.
QString JoinPath(const QStringList& iParts) {
    return iParts.join(QLatin1Char('\\'));
}

} // namespace

QString CartwallOnAirDeviceSlot(qint32 iNumber) {
    return QStringLiteral("Cartwall_%1_OnAir").arg(iNumber);
}

QString CartwallPFLDeviceSlot(qint32 iNumber) {
    return QStringLiteral("Cartwall_%1_PFL").arg(iNumber);
}

void AddCartwallDeviceNodes(IAudioDeviceConfig& iConfig, int iPlayerCount) {
    const QString cartwall = Translate("Cartwall");
    const QString onAir = Translate("ON AIR device");
    const QString pfl = Translate("PFL device");
    const auto add = [&](const QString& iID, const QString& iDefault, const QString& iPath) {
        iConfig.AddNode(TAudioDeviceType::adtPlayback, iID, iDefault, iPath, InterfaceID<IPlaybackDevice>(),
                        true);
    };
    // Number 3 gets "Cartwall_3_OnAir" with fallback "Cartwall_OnAir", and "Cartwall_3_PFL" with
    // fallback "Cartwall_PFL".
    const auto addPlayer = [&](qint32 iNumber, const QString& iName) {
        add(CartwallOnAirDeviceSlot(iNumber), cOnAirSlot, JoinPath({cartwall, iName, onAir}));
        add(CartwallPFLDeviceSlot(iNumber), cPFLSlot, JoinPath({cartwall, iName, pfl}));
    };
    TUpdateObject::TUpdateLocker lock(iConfig);
    add(cOnAirSlot, QStringLiteral("Default"), JoinPath({cartwall, onAir}));
    add(cPFLSlot, QStringLiteral("Default"), JoinPath({cartwall, pfl}));
    for (int n = 1; n <= iPlayerCount; ++n)
        addPlayer(n, Translate("Player %1").arg(n));
    // Number 0 gives "Cartwall_0_OnAir" and "Cartwall_0_PFL", which cannot collide with the loop's
    // numbers from 1 on.
    addPlayer(0, Translate("Player without number"));
}
