/*
 * Maps speaker pair and channel numbers to display names and flag bits.
 */
#include "modules/BassAudio/Devices/BassSpeakers.h"

#include "Classes/Routines/Translation.h"

QString SpeakerName(int iPair) {
    switch (iPair) {
    case 0:
        return Translate("default");
    case 1:
        return Translate("front (1/2)");
    case 2:
        return Translate("rear (3/4)");
    case 3:
        return Translate("sub/center (5/6)");
    default:
        // Pair 4 gives "7/8".
        return QStringLiteral("%1/%2").arg(2 * iPair - 1).arg(2 * iPair);
    }
}

std::uint32_t SpeakerPairFlags(int iPair) {
    // Pair 2 gives 0x02000000; the mask keeps larger numbers out of higher bits.
    return std::uint32_t(iPair & 0x7F) << 24;
}

std::uint32_t ChannelBit(int iChannel) {
    // The range test also keeps the shift below the type's 32 bits.
    return iChannel >= 1 && iChannel <= 32 ? std::uint32_t(1) << (iChannel - 1) : 0;
}
