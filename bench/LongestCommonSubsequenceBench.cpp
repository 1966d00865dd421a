// The list synchronisation's common subsequence against the classic full table that it
// replaces (the floor, written here), on lists as Sync sees them: few changes inside long
// lists, and a shuffled list. Each iteration runs both, in turn, on this thread's CPU clock;
// printed: the spread of each ("lcs_us", "table_us") and the ratio of their means.

#include "Classes/Lists/LongestCommonSubsequence.h"

#include <benchmark/benchmark.h>

#include "BenchSpread.h"

#include <algorithm>
#include <random>
#include <time.h>

namespace {

using TRefs = std::vector<const void*>;

std::vector<qsizetype> TableReference(const TRefs& a, const TRefs& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<int> L((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> int& { return L[i * (m + 1) + j]; };
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            at(i, j) = a[i - 1] == b[j - 1] ? at(i - 1, j - 1) + 1 : std::max(at(i - 1, j), at(i, j - 1));
    std::vector<qsizetype> result;
    for (std::size_t i = n, j = m; i >= 1 && j >= 1;) {
        if (a[i - 1] == b[j - 1]) {
            result.push_back(qsizetype(i - 1));
            --i;
            --j;
        } else if (at(i, j - 1) < at(i - 1, j)) {
            --i;
        } else {
            --j;
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

struct TLists {
    std::vector<int> objects;
    TRefs a, b;
};

// Changes inside the list: the common prefix and suffix do not help.
TLists FewChanges(std::size_t iSize) {
    TLists lists;
    lists.objects.resize(iSize + 1);
    for (std::size_t i = 0; i < iSize; ++i)
        lists.a.push_back(&lists.objects[i]);
    lists.b = lists.a;
    std::swap(lists.b[1], lists.b[iSize - 2]);
    lists.b.erase(lists.b.begin() + qsizetype(iSize / 3));
    lists.b.insert(lists.b.begin() + qsizetype(iSize / 2), &lists.objects[iSize]);
    return lists;
}

TLists Shuffled(std::size_t iSize) {
    TLists lists = FewChanges(iSize);
    std::mt19937 random(1);
    std::shuffle(lists.b.begin(), lists.b.end(), random);
    return lists;
}

double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void Run(benchmark::State& ioState, const TLists& iLists) {
    std::vector<double> ours, table;
    for (auto _ : ioState) {
        double start = ThreadMicroseconds();
        benchmark::DoNotOptimize(LongestCommonSubsequencePositions(iLists.a, iLists.b));
        const double own = ThreadMicroseconds() - start;
        start = ThreadMicroseconds();
        benchmark::DoNotOptimize(TableReference(iLists.a, iLists.b));
        table.push_back(ThreadMicroseconds() - start);
        ours.push_back(own);
        ioState.SetIterationTime(own / 1e6);
    }
    ReportSpreadBesideFloor(ioState, "lcs_us", ours, "table_us", table);
}

void BM_LCS_FewChanges(benchmark::State& s) {
    Run(s, FewChanges(std::size_t(s.range(0))));
}
void BM_LCS_Shuffled(benchmark::State& s) {
    Run(s, Shuffled(std::size_t(s.range(0))));
}

} // namespace

// A fixed count: the time that decides how long a benchmark runs is the subsequence's own,
// far shorter than the table's beside it.
BENCHMARK(BM_LCS_FewChanges)
    ->Arg(500)
    ->Arg(4000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LCS_Shuffled)
    ->Arg(500)
    ->Arg(4000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);
