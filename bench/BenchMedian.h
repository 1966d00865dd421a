#pragma once

#include <algorithm>
#include <vector>

// The median of the sorted, non-empty iSorted (of the middle two, their mean).
inline double SortedMedian(const std::vector<double>& iSorted) {
    const std::size_t middle = iSorted.size() / 2;
    return iSorted.size() % 2 == 1 ? iSorted[middle] : (iSorted[middle - 1] + iSorted[middle]) / 2;
}

// The median of the non-empty iValues.
inline double Median(std::vector<double> iValues) {
    std::sort(iValues.begin(), iValues.end());
    return SortedMedian(iValues);
}
