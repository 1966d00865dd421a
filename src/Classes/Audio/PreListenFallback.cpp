/*
 * Decides which pre-listen slots have to leave their device. The caller first builds the state of
 * every playback slot, then collects the on-air devices from all those states, and only then tests
 * the single slots, since any main slot can put a device on air.
 */
#include "Classes/Audio/PreListenFallback.h"

#include <QRegularExpression>
#include <QStringList>

bool IsPreListenSlot(const QString& iID) {
    static const QRegularExpression cPreListen(QStringLiteral("PFL(_Region\\d+)?$"));
    return cPreListen.match(iID).hasMatch();
}

TPreListenSlotState PreListenStateOf(const QString& iID, const QString& iDeviceID,
                                     const std::function<QString(const QString&)>& iDefaultOf,
                                     const std::function<bool(const QString&)>& iAssigned) {
    // The chain, bounded: it may loop.
    constexpr int cMaxChain = 64;
    QStringList chain{iID};
    for (QString next = iDefaultOf(iID); !next.isEmpty() && !chain.contains(next) && chain.size() < cMaxChain;
         next = iDefaultOf(next))
        chain.append(next);
    // Whether the chain from each slot on reaches a pre-listen name.
    std::vector<bool> preListenFrom(std::size_t(chain.size()), false);
    // From the end backwards, as each entry builds on the one after it. For "Player0_1_PFL",
    // "Player0_1", "Default" the result is true, false, false.
    for (qsizetype k = chain.size() - 1; k >= 0; --k)
        preListenFrom[std::size_t(k)] =
            IsPreListenSlot(chain[k]) || (k + 1 < chain.size() && preListenFrom[std::size_t(k + 1)]);
    TPreListenSlotState state{iID, preListenFrom[0], iDeviceID, false};
    // The nearest assigned slot supplied the device, so it alone decides. In that example a device
    // assigned to "Player0_1" was not chosen for pre-listen; one assigned to "Player0_1_PFL" was.
    for (qsizetype k = 0; k < chain.size(); ++k)
        if (iAssigned(chain[k])) {
            state.ChosenForPreListen = preListenFrom[std::size_t(k)];
            break;
        }
    return state;
}

QSet<QString> OnAirDeviceIDs(const std::vector<TPreListenSlotState>& iSlots) {
    static const QRegularExpression cDefaultSlot(QStringLiteral("^Default(_Region\\d+)?$"));
    QSet<QString> result;
    for (const TPreListenSlotState& slot : iSlots)
        if (!slot.DeviceID.isEmpty() && slot.DeviceID != cNoAudioDeviceID && !slot.PreListen &&
            !cDefaultSlot.match(slot.ID).hasMatch())
            result.insert(slot.DeviceID);
    return result;
}

bool NeedsPreListenFallback(const TPreListenSlotState& iSlot, const QSet<QString>& iOnAir) {
    return iSlot.PreListen && !iSlot.ChosenForPreListen && iOnAir.contains(iSlot.DeviceID);
}
