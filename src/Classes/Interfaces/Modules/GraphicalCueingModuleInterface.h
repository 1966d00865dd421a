#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"
#include "Classes/Routines/DateTime.h"

#include <QString>

// The module of the cue editors, as the peak analyzers see it: the persistent cache of peak
// chunks by URL, zoom level and index.
class IGraphicalCueingModule : public virtual IModule {
public:
    // Seconds: a chunk of a level above 0 is kept only when it covers at least this time.
    virtual double GetCacheThreshold() = 0;
    // True and the values when the cache holds the chunk and it is not older than iFileDate.
    virtual bool GetPeakData(const QString& iURL, int iLevel, TPeakData& oData, TDateTime iFileDate,
                             int iIndex) = 0;
    virtual void SetPeakData(const QString& iURL, int iLevel, const TPeakData& iData, int iIndex) = 0;
    virtual void DeletePeakData(const QString& iURL) = 0;
    // Hands every stored chunk of iURL not older than iFileDate to the analyzer.
    virtual void FillCache(const QString& iURL, const IPeakAnalyzerPtr& iAnalyzer, TDateTime iFileDate) = 0;
};
using IGraphicalCueingModulePtr = std::shared_ptr<IGraphicalCueingModule>;
