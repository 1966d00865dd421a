/*
 * Answers each request with full peaks, as many as oData holds.
 */
#include "GUI/Waveform/DummyPeakAnalyzer.h"

#include <algorithm>

bool TDummyPeakAnalyzer::GetData(TTimeValue, double, std::vector<float>& oData) {
    std::fill(oData.begin(), oData.end(), 1.0f);
    return true;
}
