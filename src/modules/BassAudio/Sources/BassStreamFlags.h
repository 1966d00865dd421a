#pragma once

#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "modules/BassAudio/Devices/BassNativePlaybackDeviceOption.h"

#include <cstdint>

// The flags with which the audio classes create their streams, as the settings choose them.
enum TBassStreamFlag : std::uint32_t {
    bsfSampleSoftware = 0x10,   // mixed by the program, not by the device
    bsfSampleFloat = 0x100,     // floating-point samples
    bsfStreamPrescan = 0x20000, // the exact length and seek points found at opening
    bsfAsyncFile = 0x40000000,  // the file read ahead asynchronously
};

// bsfStreamPrescan for boStreamPrescan, bsfAsyncFile for boAsyncFileReading.
std::uint32_t OptionsToCreateFlags(TBassOptions iOptions);
// bsfSampleFloat for bnpdoSampleFloat, bsfSampleSoftware for bnpdoSampleSoftware.
std::uint32_t OptionsToSampleFlags(TBassNativePlaybackDeviceOptions iOptions);
// The creation flags of the audio settings for the streams of iItem (none: of no item): those
// of the options, and bsfStreamPrescan for an item with pioVBR.
std::uint32_t CreateFlagsForItem(TBassOptions iOptions, const IPlaylistItemPtr& iItem);
