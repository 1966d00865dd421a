#include "Classes/Lists/LongestCommonSubsequence.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

// The result is the one of the (|a| + 1) x (|b| + 1) table L of common-subsequence
// lengths walked back from its far corner. Neither algorithm here builds that table:
//
// - Myers' greedy algorithm finds, for every number d of dropped elements, the furthest
//   point that d drops reach on each diagonal. D(i, j) = i + j - 2 L[i][j] is at most d
//   exactly when the furthest point of d on the diagonal of (i, j) lies at or beyond it,
//   so the walk-back's comparison of L[i][j-1] with L[i-1][j] is read from the stored
//   furthest points. Time and memory grow with the number of differences, which is what
//   lists being synchronised have few of.
// - Where the differences are many (a shuffled list), the walk reads the table from its
//   rows stored as bit vectors of L's steps (one bit per cell instead of an integer),
//   computed 64 cells at a time.

namespace {

using TRefs = std::vector<const void*>;

class TMiddle {
public:
    TMiddle(const TRefs& iA, const TRefs& iB, qsizetype iFrom, qsizetype iN, qsizetype iM)
        : fA(iA.data() + iFrom), fB(iB.data() + iFrom), fN(iN), fM(iM) {}

    // The walk-back's positions in the middle part of a, in order.
    std::vector<qsizetype> Solve() {
        if (std::optional<std::vector<qsizetype>> result = SolveByDiagonals())
            return *result;
        return SolveByBitRows();
    }

private:
    const void* const* fA;
    const void* const* fB;
    qsizetype fN;
    qsizetype fM;

    // The walk back from the far corner: a shared element is taken; otherwise
    // iDropFromB(i, j) tells whether L[i][j - 1] >= L[i - 1][j], where dropping the
    // element of b keeps the longer subsequence.
    template <class F>
    std::vector<qsizetype> WalkBack(F&& iDropFromB) const {
        std::vector<qsizetype> result;
        qsizetype i = fN;
        qsizetype j = fM;
        while (i > 0 && j > 0) {
            if (fA[i - 1] == fB[j - 1]) {
                result.push_back(i - 1);
                --i;
                --j;
            } else if (iDropFromB(i, j)) {
                --j;
            } else {
                --i;
            }
        }
        std::reverse(result.begin(), result.end());
        return result;
    }

    // --- Myers ---

    // Furthest x per diagonal k, for d = 0, 1, ...: diagonals from kLo(d) to kHi(d) in
    // steps of 2 (the diagonals that d drops can reach inside the grid).
    std::vector<std::int32_t> fTrace;
    std::vector<std::size_t> fRowStart;
    std::vector<qsizetype> fRowLow;
    std::vector<qsizetype> fRowHigh;

    static constexpr qsizetype cUnreached = -1;

    qsizetype Furthest(qsizetype iD, qsizetype iK) const {
        if (iD < 0 || iK < fRowLow[iD] || iK > fRowHigh[iD] || ((iK - fRowLow[iD]) & 1))
            return cUnreached;
        return fTrace[fRowStart[iD] + std::size_t((iK - fRowLow[iD]) / 2)];
    }

    // Whether (iX, iY) is reached with at most iD drops.
    bool Within(qsizetype iD, qsizetype iX, qsizetype iY) const {
        const qsizetype furthest = Furthest(iD, iX - iY);
        return furthest != cUnreached && furthest >= iX;
    }

    std::optional<std::vector<qsizetype>> SolveByDiagonals() {
        // Never hold more than the bit rows would.
        const std::size_t budget = std::size_t(fN + 1) * std::size_t((fM + 63) / 64 + 1) * 2;
        qsizetype d = 0;
        for (;; ++d) {
            qsizetype low = std::max(-d, -fM);
            qsizetype high = std::min(d, fN);
            if ((low + d) & 1)
                ++low;
            if ((high + d) & 1)
                --high;
            fRowStart.push_back(fTrace.size());
            fRowLow.push_back(low);
            fRowHigh.push_back(high);
            if (fTrace.size() + std::size_t((high - low) / 2 + 1) > budget)
                return std::nullopt;
            bool done = false;
            for (qsizetype k = low; k <= high; k += 2) {
                qsizetype x = 0;
                if (d > 0) {
                    const qsizetype down = Furthest(d - 1, k + 1);
                    const qsizetype right = Furthest(d - 1, k - 1);
                    x = std::max(down, right == cUnreached ? cUnreached : right + 1);
                }
                if (x == cUnreached) {
                    fTrace.push_back(std::int32_t(cUnreached));
                    continue;
                }
                qsizetype y = x - k;
                while (x < fN && y < fM && fA[x] == fB[y]) {
                    ++x;
                    ++y;
                }
                fTrace.push_back(std::int32_t(x));
                if (k == fN - fM && x >= fN)
                    done = true;
            }
            if (done)
                break;
        }

        // One neighbour is one drop closer to the start; dropping from b wins a tie.
        return WalkBack([&](qsizetype i, qsizetype j) {
            const bool dropFromB = Within(d - 1, i, j - 1);
            --d;
            return dropFromB;
        });
    }

    // --- bit rows ---

    std::vector<qsizetype> SolveByBitRows() {
        const std::size_t words = std::size_t((fM + 63) / 64);
        QHash<const void*, std::vector<qsizetype>> positionsInB;
        for (qsizetype j = 0; j < fM; ++j)
            positionsInB[fB[j]].push_back(j);

        // Row i: bit j clear where L[i][j + 1] = L[i][j] + 1.
        std::vector<std::uint64_t> rows(std::size_t(fN + 1) * words, ~std::uint64_t(0));
        std::vector<std::uint64_t> match(words, 0);
        for (qsizetype i = 1; i <= fN; ++i) {
            const auto found = positionsInB.constFind(fA[i - 1]);
            const std::uint64_t* previous = &rows[std::size_t(i - 1) * words];
            std::uint64_t* row = &rows[std::size_t(i) * words];
            if (found == positionsInB.constEnd()) {
                std::copy(previous, previous + words, row);
                continue;
            }
            for (qsizetype j : *found)
                match[std::size_t(j / 64)] |= std::uint64_t(1) << (j % 64);
            std::uint64_t carry = 0;
            for (std::size_t w = 0; w < words; ++w) {
                const std::uint64_t v = previous[w];
                const std::uint64_t u = v & match[w];
                const std::uint64_t sum = v + u + carry;
                carry = (sum < v || (carry && sum == v)) ? 1 : 0;
                row[w] = sum | (v & ~match[w]);
            }
            for (qsizetype j : *found)
                match[std::size_t(j / 64)] = 0;
        }

        auto length = [&](qsizetype iRow, qsizetype iColumn) {
            const std::uint64_t* row = &rows[std::size_t(iRow) * words];
            qsizetype ones = 0;
            const std::size_t full = std::size_t(iColumn / 64);
            for (std::size_t w = 0; w < full; ++w)
                ones += std::popcount(row[w]);
            if (const int rest = int(iColumn % 64))
                ones += std::popcount(row[full] & ((std::uint64_t(1) << rest) - 1));
            return iColumn - ones;
        };

        return WalkBack([&](qsizetype i, qsizetype j) { return length(i, j - 1) >= length(i - 1, j); });
    }
};

} // namespace

std::vector<qsizetype> LongestCommonSubsequencePositions(const TRefs& iA, const TRefs& iB) {
    const qsizetype n = qsizetype(iA.size());
    const qsizetype m = qsizetype(iB.size());
    std::vector<qsizetype> result;
    if (n == 0 || m == 0)
        return result;

    qsizetype prefix = 0;
    while (prefix < n && prefix < m && iA[std::size_t(prefix)] == iB[std::size_t(prefix)])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix &&
           iA[std::size_t(n - 1 - suffix)] == iB[std::size_t(m - 1 - suffix)])
        ++suffix;

    for (qsizetype i = 0; i < prefix; ++i)
        result.push_back(i);
    const qsizetype middleN = n - prefix - suffix;
    const qsizetype middleM = m - prefix - suffix;
    if (middleN > 0 && middleM > 0)
        for (qsizetype i : TMiddle(iA, iB, prefix, middleN, middleM).Solve())
            result.push_back(prefix + i);
    for (qsizetype i = n - suffix; i < n; ++i)
        result.push_back(i);
    return result;
}
