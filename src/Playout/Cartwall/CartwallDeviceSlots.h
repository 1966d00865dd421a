#pragma once

#include <QString>

class IAudioDeviceConfig;

// The device slots of a cart's number (0: a cart without one): "Cartwall_3_OnAir" and
// "Cartwall_3_PFL".
QString CartwallOnAirDeviceSlot(qint32 iNumber);
QString CartwallPFLDeviceSlot(qint32 iNumber);

// Every slot ID of the cartwall begins with this, so that its slots can be rebuilt at once.
inline const QString cCartwallDeviceSlotPrefix = QStringLiteral("Cartwall");

// Adds the cartwall's playback slots, in one update: "Cartwall_OnAir" and "Cartwall_PFL"
// falling back to "Default", then for each cart number from 1 to iPlayerCount its two slots
// falling back to those, and last the two slots of the carts without a number.
void AddCartwallDeviceNodes(IAudioDeviceConfig& iConfig, int iPlayerCount);
