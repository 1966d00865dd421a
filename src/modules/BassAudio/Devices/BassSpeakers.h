#pragma once

#include <QString>

#include <cstdint>

// Speaker pairs and channel flags of outputs and effects.

// The name of speaker pair iPair: the translated "default" (0), "front (1/2)",
// "rear (3/4)" and "sub/center (5/6)"; any other pair n is "2n-1/2n".
QString SpeakerName(int iPair);
// The speaker flags that select pair iPair (0 ... 127): the pair in the top byte.
std::uint32_t SpeakerPairFlags(int iPair);
// The effect flag of channel iChannel (1 ... 32): bit iChannel - 1; 0 for any other number.
std::uint32_t ChannelBit(int iChannel);
