/*
 * Supplies computed peak data in place of an analyzed audio file, so that a waveform looks the
 * same on each run. It reports itself ready at once and ignores initialization and cache calls,
 * since each value depends only on its time.
 */
#pragma once

#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"
#include "Classes/Object/UpdateObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A beat of a song: loud on the beat, softer between, louder in the chorus.
class TScenePeakAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
    ONDALIS_OBJECT(TScenePeakAnalyzer, TUpdateObject)
public:
    explicit TScenePeakAnalyzer(const IInstanceDataPtr& iInstance) : TUpdateObject(iInstance) {}
    void Initialize(const IPlaylistItemPtr&) override {}
    TPeakAnalyzerState GetState() override { return TPeakAnalyzerState::pasReady; }
    bool GetData(TTimeValue iOffset, double iResolution, std::vector<float>& oData) override {
        for (std::size_t x = 0; x < oData.size(); ++x) {
            // iResolution is the number of values per second and must not be 0: with offset 10 and
            // resolution 100, index 50 is 10.5 s.
            const double t = iOffset + double(x) / iResolution;
            // Before the file there is nothing.
            if (t < 0) {
                oData[x] = 0;
                continue;
            }
            // A beat starts every half second and lasts 0.08 s; between beats the level swings
            // from 0.45 to 0.65.
            const double beat = std::fmod(t, 0.5) < 0.08 ? 1.0 : 0.55 + 0.1 * std::sin(t * 7);
            const double chorus = t > 60 && t < 120 ? 1.0 : 0.75;
            // The first 3 seconds fade in: at 1.5 s, on a beat outside the chorus, the value is
            // 1.0 * 0.75 * 0.5 = 0.375.
            oData[x] = float(std::min(1.0, beat * chorus * std::min(1.0, t / 3)));
        }
        return true;
    }
    void SetCacheData(int, int, const TPeakData&) override {}
    void ClearCache() override {}
};
