/*
 * Turns the audio settings, and for one item its own options, into the bit masks that streams are
 * created with: each function starts at 0 and ORs in one bit per option found.
 */
#include "modules/BassAudio/Sources/BassStreamFlags.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

std::uint32_t OptionsToCreateFlags(TBassOptions iOptions) {
    std::uint32_t flags = 0;
    if (iOptions.Contains(TBassOption::boStreamPrescan))
        flags |= bsfStreamPrescan;
    if (iOptions.Contains(TBassOption::boAsyncFileReading))
        flags |= bsfAsyncFile;
    return flags;
}

std::uint32_t OptionsToSampleFlags(TBassNativePlaybackDeviceOptions iOptions) {
    std::uint32_t flags = 0;
    if (iOptions.Contains(TBassNativePlaybackDeviceOption::bnpdoSampleFloat))
        flags |= bsfSampleFloat;
    if (iOptions.Contains(TBassNativePlaybackDeviceOption::bnpdoSampleSoftware))
        flags |= bsfSampleSoftware;
    return flags;
}

std::uint32_t CreateFlagsForItem(TBassOptions iOptions, const IPlaylistItemPtr& iItem) {
    std::uint32_t flags = OptionsToCreateFlags(iOptions);
    // An empty iItem adds nothing. The item can only add the bit: boAsyncFileReading with a pioVBR
    // item gives 0x40000000 | 0x20000 = 0x40020000.
    if (iItem && iItem->GetOptions().Contains(TPlaylistItemOption::pioVBR))
        flags |= bsfStreamPrescan;
    return flags;
}
