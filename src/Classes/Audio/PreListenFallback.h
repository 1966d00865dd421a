#pragma once

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

// Pre-listen never reaches an on-air device unless the operator chose that device for
// pre-listen: a pre-listen slot that would inherit a device that a main slot plays on (a
// player's pre-listen follows its player, which may be the encoder's input) plays on the
// fallback instead.

// Whether a playback slot's name makes it a pre-listen one ("Player0_1_PFL", "DefaultPFL",
// "Cartwall_PFL", and these per region, "Player0_1_PFL_Region2").
bool IsPreListenSlot(const QString& iID);

// What the rule needs to know of one playback slot after the chains of defaults were followed.
struct TPreListenSlotState {
    QString ID;
    // Named so, or falling back to such a slot (the cue editor's slot falls back to the
    // default pre-listen slot).
    bool PreListen = false;
    // The device the chain gave it; empty for none.
    QString DeviceID;
    // The device was assigned to this slot or to one it falls back to that is a pre-listen
    // slot itself.
    bool ChosenForPreListen = false;
};

// The state of slot iID with device iDeviceID. iDefaultOf gives a slot's default slot (empty
// at the end of its chain); iAssigned whether a present device is assigned to a slot.
TPreListenSlotState PreListenStateOf(const QString& iID, const QString& iDeviceID,
                                     const std::function<QString(const QString&)>& iDefaultOf,
                                     const std::function<bool(const QString&)>& iAssigned);

// The devices that the playback slots which are not pre-listen ones play on, without the
// no-audio device. The default slots ("Default", per region "Default_Region2") play nothing
// themselves: their device is on air only where another slot takes it.
QSet<QString> OnAirDeviceIDs(const std::vector<TPreListenSlotState>& iSlots);

// Whether the slot is a pre-listen one that must not play where its chain led: it plays on the
// no-audio device instead. Another device is no safe place: it may be another view of the
// outputs on air (a single channel of a pair, of one sound server), or one that cannot open.
bool NeedsPreListenFallback(const TPreListenSlotState& iSlot, const QSet<QString>& iOnAir);
