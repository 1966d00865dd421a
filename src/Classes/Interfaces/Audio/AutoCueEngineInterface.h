#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Object/Interface.h"

class IFileData;
using IFileDataPtr = std::shared_ptr<IFileData>;
class IProgressIndicator;
using IProgressIndicatorPtr = std::shared_ptr<IProgressIndicator>;
class IFilePlaylistItem;
using IFilePlaylistItemPtr = std::shared_ptr<IFilePlaylistItem>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// The automatic cue engine: one class is registered with the factory under this interface,
// and an object is made for each use.
class IAutoCueEngine : public virtual IInterface {
public:
    // Sets the cue-in, fade-out and cue-out.
    virtual void PerformAutoCue(const IFilePlaylistItemPtr& iItem) = 0;
    // Analyses the item's audio and sets the item's cue positions of the given types only.
    virtual void PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem, TCuePositionTypes iTypes) = 0;
    // Reads the whole file: its peak sample level in dB of full scale (0 at full scale),
    // cPeakLevelSilent for a silent file.
    virtual double GetPeakLevel(const IFileDataPtr& iFileData,
                                const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // Raises an item's peak to the configured target level through its amplification; a
    // silent file keeps the amplification it has.
    virtual void NormalizeFile(const IPlaylistItemPtr& iItem,
                               const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // Each item of the playlist, reporting each result; a failing item does not stop the others.
    virtual void NormalizeFiles(const IPlaylistPtr& iItems,
                                const IProgressIndicatorPtr& iProgressIndicator) = 0;
    static constexpr double cPeakLevelSilent = -999;
};
using IAutoCueEnginePtr = std::shared_ptr<IAutoCueEngine>;
