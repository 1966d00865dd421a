#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <cstdint>
#include <vector>

// A channel matrix: one row per output channel, one column per source channel, row by row.
using TFloatArray = std::vector<float>;

// How iChannel joins region iRegion of iMixer, whose channels are divided into regions of
// equal size. oMatrix gets the mixer's channels as rows and the source's as columns, all 0
// unless the source needs it. ioFlags becomes 0 when the source joins unchanged (as many
// channels as the region, region 0), msfDownmix when the mixer folds it (more channels than
// a mono or stereo region 0), and msfMatrix otherwise, with oMatrix routing the source onto
// the region's rows. A region beyond the mixer's leaves ioFlags as it is.
void ComputeMixerMatrix(IBassMixer& iMixer, const TSoundChannel& iChannel, int iRegion, TFloatArray& oMatrix,
                        std::uint32_t& ioFlags);
// Adds iChannel to iMixer as ComputeMixerMatrix found it should join (iFlags, iMatrix), keeping
// positions and levels as heard (msfBuffer). A channel with a matrix joins paused until the
// matrix is set, so that no frame goes out unrouted.
void AddChannelToMixer(TMixerStream& iMixer, const TSoundChannelPtr& iChannel, std::uint32_t iFlags,
                       const TFloatArray& iMatrix);
// Clears ioMatrix and fills, from element iStart on, the block of iOut rows and iIn columns
// that folds iIn source channels onto iOut outputs (identity, mono to all, stereo onto the
// front and rear pairs, the surround down-mix onto mono and stereo). Raises ERangeError when
// the block does not fit.
void BuildChannelMatrix(int iIn, int iOut, int iStart, TFloatArray& ioMatrix);
