#pragma once

#include "BenchMedian.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// The spread of a benchmark's repeated measurements of one thing, as the counters
// "<name>_min", "<name>_median" and "<name>_max" (each value times iScale): a mean alone hides
// a slow outlier and a lucky run alike.
inline void ReportSpread(benchmark::State& ioState, const std::string& iName, std::vector<double> iValues,
                         double iScale = 1) {
    if (iValues.empty())
        return;
    std::sort(iValues.begin(), iValues.end());
    ioState.counters[iName + "_min"] = iValues.front() * iScale;
    ioState.counters[iName + "_median"] = SortedMedian(iValues) * iScale;
    ioState.counters[iName + "_max"] = iValues.back() * iScale;
}

// The mean of iValues as the counter iName (times iScale), with their spread beside it; the
// values' sum, unscaled.
inline double ReportMeanAndSpread(benchmark::State& ioState, const std::string& iName,
                                  const std::vector<double>& iValues, double iScale = 1) {
    double sum = 0;
    for (const double value : iValues)
        sum += value;
    if (!iValues.empty())
        ioState.counters[iName] = sum / double(iValues.size()) * iScale;
    ReportSpread(ioState, iName, iValues, iScale);
    return sum;
}

// The spread of iValues (under iName, whose own counter the caller keeps) and the mean and
// spread of the floor's iFloors (under iFloorName), with "ratio" the mean of the one divided
// by the mean of the other.
inline void ReportSpreadBesideFloor(benchmark::State& ioState, const std::string& iName,
                                    const std::vector<double>& iValues, const std::string& iFloorName,
                                    const std::vector<double>& iFloors) {
    if (iValues.empty() || iFloors.empty())
        return;
    ReportSpread(ioState, iName, iValues);
    const double floor = ReportMeanAndSpread(ioState, iFloorName, iFloors) / double(iFloors.size());
    double sum = 0;
    for (const double value : iValues)
        sum += value;
    ioState.counters["ratio"] = floor > 0 ? sum / double(iValues.size()) / floor : 0;
}
