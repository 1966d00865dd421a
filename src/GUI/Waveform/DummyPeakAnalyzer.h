#pragma once

#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"

// Stands in where no analyzer can serve (streams, containers, a file that cannot be
// analysed): full-height peaks everywhere, complete at once.
class TDummyPeakAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
    ONDALIS_OBJECT(TDummyPeakAnalyzer, TUpdateObject)
public:
    explicit TDummyPeakAnalyzer(const IInstanceDataPtr& iInstance) : TUpdateObject(iInstance) {}
    void Initialize(const IPlaylistItemPtr&) override {}
    TPeakAnalyzerState GetState() override { return TPeakAnalyzerState::pasReady; }
    bool GetData(TTimeValue iOffset, double iResolution, std::vector<float>& oData) override;
    void SetCacheData(int, int, const TPeakData&) override {}
    void ClearCache() override {}
};
