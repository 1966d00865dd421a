#pragma once

#include <QString>

#include <vector>

// Channels of a device divided into groups, each group's 0-based channel numbers in the
// order written. The text form, as the user writes it: groups separated by ";", channels by
// ",", blanks around either ignored, channels numbered from 1; "-" means no groups.
using TChannelGroup = std::vector<int>;
using TChannelGroups = std::vector<TChannelGroup>;

// Fills oGroups from iText. Raises EMessage "Error parsing channel group configuration "%s":
// %s" for a channel that is not a decimal integer. The empty text is not a group text: the
// caller decides what it means.
void ParseChannelGroups(const QString& iText, TChannelGroups& oGroups);

// The stereo pairs 1,2 then 3,4 ... of iChannelCount channels; an odd last channel is in none.
TChannelGroups DefaultChannelGroups(int iChannelCount);

// The groups of one direction ("output" or "input") of a device with iChannelCount channels:
// the parsed text, or the default pairs for the empty text. Raises EMessage "Channel %d is
// used twice in %s configuration" or "Invalid channel %d in %s configuration" (channel
// numbers from 1). oEnabled receives every channel of every group, group after group.
TChannelGroups BuildChannelGroups(const QString& iText, int iChannelCount, const QString& iDirection,
                                  std::vector<int>& oEnabled);
