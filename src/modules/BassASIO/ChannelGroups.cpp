/*
 * Turns the user's channel group text into 0-based channel numbers and checks them against a
 * device. BuildChannelGroups takes either the parsed text or the default stereo pairs, then
 * validates both alike. The parser looks at syntax alone, so a caller that uses it directly can
 * receive channels that are out of range or repeated.
 */
#include "modules/BassASIO/ChannelGroups.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/OndalisRegExpr.h"

#include <algorithm>

// The text "3,4;1" gives {2, 3} and {0}. After an exception oGroups keeps the groups finished
// before the bad one.
void ParseChannelGroups(const QString& iText, TChannelGroups& oGroups) {
    oGroups.clear();
    if (iText == QStringLiteral("-"))
        return;
    const IStringsPtr groups = RegExSplit(QStringLiteral("\\s*;\\s*"), iText);
    for (int g = 0; g < groups->GetCount(); ++g) {
        const IStringsPtr channels = RegExSplit(QStringLiteral("\\s*,\\s*"), groups->GetItem(g));
        TChannelGroup group;
        for (int c = 0; c < channels->GetCount(); ++c) {
            const QString channel = channels->GetItem(c);
            bool ok = false;
            // Decimal digits only: toInt alone would take "+1" or " 1".
            const int number = channel.toInt(&ok, 10);
            // The minus sign is let through so that "-5" is reported by the range check in
            // BuildChannelGroups as an invalid channel, not as a syntax error.
            const bool digits = !channel.isEmpty() &&
                                std::all_of(channel.begin(), channel.end(),
                                            [](QChar iChar) { return iChar.isDigit() || iChar == u'-'; });
            if (!ok || !digits)
                throw EMessage(
                    QStringLiteral("Error parsing channel group configuration \"%1\": %2")
                        .arg(iText, QStringLiteral("'%1' is not a valid integer value").arg(channel)));
            group.push_back(number - 1);
        }
        oGroups.push_back(std::move(group));
    }
}

TChannelGroups DefaultChannelGroups(int iChannelCount) {
    TChannelGroups groups;
    // The halving drops an odd last channel: 5 channels give {0, 1} and {2, 3}, and 1 channel
    // gives no group.
    for (int pair = 0; pair < iChannelCount / 2; ++pair)
        groups.push_back({2 * pair, 2 * pair + 1});
    return groups;
}

TChannelGroups BuildChannelGroups(const QString& iText, int iChannelCount, const QString& iDirection,
                                  std::vector<int>& oEnabled) {
    TChannelGroups groups;
    if (iText.isEmpty())
        groups = DefaultChannelGroups(iChannelCount);
    else
        ParseChannelGroups(iText, groups);
    oEnabled.clear();
    for (const TChannelGroup& group : groups)
        for (const int channel : group) {
            // The search covers the groups before this one too, so a channel can belong to one
            // group at most.
            if (std::find(oEnabled.begin(), oEnabled.end(), channel) != oEnabled.end())
                throw EMessage(QStringLiteral("Channel %1 is used twice in %2 configuration")
                                   .arg(channel + 1)
                                   .arg(iDirection));
            if (channel < 0 || channel >= iChannelCount)
                throw EMessage(QStringLiteral("Invalid channel %1 in %2 configuration")
                                   .arg(channel + 1)
                                   .arg(iDirection));
            oEnabled.push_back(channel);
        }
    return groups;
}
