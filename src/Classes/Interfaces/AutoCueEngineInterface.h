#pragma once

#include "Classes/Interfaces/CuePositionType.h"
#include "Classes/Object/Interface.h"

class IFileData;
using IFileDataPtr = std::shared_ptr<IFileData>;
class IProgressIndicator;
using IProgressIndicatorPtr = std::shared_ptr<IProgressIndicator>;
class IFilePlaylistItem;
using IFilePlaylistItemPtr = std::shared_ptr<IFilePlaylistItem>;

// The automatic cue engine: one class is registered with the factory under this interface,
// and an object is made for each use.
class IAutoCueEngine : public virtual IInterface {
public:
    // Analyses the item's audio and sets the item's cue positions of the given types only.
    virtual void PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem, TCuePositionTypes iTypes) = 0;
    // Reads the whole file: its peak sample level in dB of full scale (0 at full scale),
    // cPeakLevelSilent for a silent file.
    virtual double GetPeakLevel(const IFileDataPtr& iFileData,
                                const IProgressIndicatorPtr& iProgressIndicator) = 0;
    static constexpr double cPeakLevelSilent = -999;
};
using IAutoCueEnginePtr = std::shared_ptr<IAutoCueEngine>;
