#pragma once

#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Object/UpdateObject.h"

#include <QString>

#include <cstdint>

class IAutoCueModule;
using IAutoCueModulePtr = std::shared_ptr<IAutoCueModule>;

// What one scan of a file found, in seconds; 0 where nothing was found or searched.
struct TAutoCueResult {
    double CueIn = 0;
    double FadeOut = 0;
    double CueOut = 0;
};

// Finds where the audio of a file starts and ends by decoding it: the cue-in forward from the
// start, the fade-out and cue-out backward from the end, each only as far as it takes. It
// runs on the caller's thread and keeps nothing but its settings.
class TBassAutoCueEngine : public TUpdateObject, public virtual IAutoCueEngine {
    ONDALIS_OBJECT(TBassAutoCueEngine, TUpdateObject)
public:
    explicit TBassAutoCueEngine(const IInstanceDataPtr& iInstance);

    void PerformAutoCue(const IFilePlaylistItemPtr& iItem) override;
    void PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem, TCuePositionTypes iTypes) override;
    double GetPeakLevel(const IFileDataPtr& iFileData,
                        const IProgressIndicatorPtr& iProgressIndicator) override;
    void NormalizeFile(const IPlaylistItemPtr& iItem,
                       const IProgressIndicatorPtr& iProgressIndicator) override;
    void NormalizeFiles(const IPlaylistPtr& iItems, const IProgressIndicatorPtr& iProgressIndicator) override;

    // Scans the file for the points of iTypes (cue-in, fade-out, cue-out) with the module's
    // thresholds; raises, naming the file iName, when it cannot be decoded.
    TAutoCueResult Scan(const IFileDataPtr& iFileData, TCuePositionTypes iTypes, const QString& iName);

    static constexpr std::int64_t cDefaultBufferSamples = 262144;

private:
    IAutoCueModulePtr fModule;
    std::int64_t fBufferSamples = cDefaultBufferSamples;
    bool fExactLength = true;
};
