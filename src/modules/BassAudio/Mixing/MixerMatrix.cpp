/*
 * Decides how a source joins one region of a mixer, and carries that out. The flags and matrix
 * from ComputeMixerMatrix go to AddChannelToMixer, which uses the matrix only when the flags are
 * exactly msfMatrix.
 */
#include "modules/BassAudio/Mixing/MixerMatrix.h"

#include "Classes/Object/Exceptions.h"
#include "Platform/Sound/Render/ChannelMatrix.h"

#include <algorithm>

void ComputeMixerMatrix(IBassMixer& iMixer, const TSoundChannel& iChannel, int iRegion, TFloatArray& oMatrix,
                        std::uint32_t& ioFlags) {
    const int sourceChannels = iChannel.Info().Channels;
    const int mixerChannels = iMixer.GetChannelCount();
    const int regionCount = iMixer.GetRegionCount();
    oMatrix.assign(size_t(sourceChannels) * size_t(std::max(mixerChannels, 0)), 0.0f);
    if (regionCount < 1 || iRegion < 0 || iRegion >= regionCount)
        return;
    const int perRegion = mixerChannels / regionCount;
    // The element at which the region's first row begins: in an 8-channel mixer of 4 regions,
    // stereo into region 1 gives 1 * 2 * 2 = 4, the start of row 2.
    const int start = iRegion * perRegion * sourceChannels;
    if (perRegion == sourceChannels && start == 0) {
        ioFlags = 0;
    } else if (perRegion < sourceChannels && perRegion <= 2 && start == 0) {
        // Six channels into a stereo region 0 come here; mono into the same region needs the
        // matrix below.
        ioFlags = msfDownmix;
    } else {
        ioFlags = msfMatrix;
        BuildChannelMatrix(sourceChannels, perRegion, start, oMatrix);
    }
}

void AddChannelToMixer(TMixerStream& iMixer, const TSoundChannelPtr& iChannel, std::uint32_t iFlags,
                       const TFloatArray& iMatrix) {
    if (iFlags == msfMatrix) {
        iMixer.AddSource(iChannel, msfMatrix | msfBuffer | msfPaused);
        iMixer.SetMatrix(iChannel, iMatrix);
        iMixer.SetSourceFlags(iChannel, 0, msfPaused);
    } else {
        iMixer.AddSource(iChannel, iFlags | msfBuffer);
    }
}

void BuildChannelMatrix(int iIn, int iOut, int iStart, TFloatArray& ioMatrix) {
    std::fill(ioMatrix.begin(), ioMatrix.end(), 0.0f);
    const std::vector<float> block = TChannelMatrix::Build(iIn, iOut);
    // Checked before the copy, which would otherwise write past the end; by then the matrix is
    // already cleared.
    if (iStart < 0 || size_t(iStart) + block.size() > ioMatrix.size())
        throw ERangeError();
    std::copy(block.begin(), block.end(), ioMatrix.begin() + iStart);
}
