#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

#include <array>
#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// One chunk of waveform peaks: the largest absolute sample (all channels together) of each
// of 4096 equal parts of the chunk's stretch of the file. Level L divides the file into 2^L
// chunks.
inline constexpr int cPeakDataCount = 4096;
using TPeakData = std::array<float, cPeakDataCount>;

ONDALIS_ENUM(TPeakAnalyzerState, "pas", (pasUninitialized, pasReady, pasError), ())

// Waveform values of an item's file at any zoom, for the displays of the editors. Values are
// answered at once from what has been computed; what is missing is computed on a thread of
// the analyzer's own, which then announces "DATA_READY".
class IPeakAnalyzer : public virtual IUpdateObject {
public:
    // iItem must be a file item.
    virtual void Initialize(const IPlaylistItemPtr& iItem) = 0;
    virtual TPeakAnalyzerState GetState() = 0;
    // Fills oData (its size set by the caller) with the values from iOffset seconds on at
    // iResolution values per second; false when some were estimated from other zoom levels.
    virtual bool GetData(TTimeValue iOffset, double iResolution, std::vector<float>& oData) = 0;
    virtual void SetCacheData(int iLevel, int iIndex, const TPeakData& iData) = 0;
    // Forgets what the persistent cache holds for the file.
    virtual void ClearCache() = 0;
};
using IPeakAnalyzerPtr = std::shared_ptr<IPeakAnalyzer>;
