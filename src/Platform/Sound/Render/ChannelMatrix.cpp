/*
 * Builds the gain matrices that turn one channel layout into another. A matrix has a row for each
 * output and a column for each input, stored row by row. Known pairs of channel counts get fixed
 * gains, and other pairs pass the channels they share straight through. A region matrix places
 * such a block among the rows of a wider output and leaves the rest silent.
 */
#include "Platform/Sound/Render/ChannelMatrix.h"

#include <algorithm>

namespace {

// The two add up to 1, and a is b / sqrt(2), that is 3 dB lower.
constexpr float a = 0.41421357f;  // sqrt(2) - 1
constexpr float b = 0.58578646f;  // 2 - sqrt(2)

// Rows of the surround fold of 6 source channels (L, R, C, LFE, Ls, Rs); 7 and 8 channels
// fold the same way with their extra channels silent.
constexpr float cSixToOne[6] = {b / 2, b / 2, a, b, a / 2, a / 2};
// Centre and LFE go to both sides, each surround to its own. cSixToOne is the mean of these two
// rows, so a change here needs one there.
constexpr float cSixToTwo[2][6] = {{b, 0, a, b, a, 0}, {0, b, a, b, 0, a}};

} // namespace

std::vector<float> TChannelMatrix::Build(int iIn, int iOut) {
    std::vector<float> m(size_t(iIn) * iOut, 0.0f);
    // With 6 inputs, row 1 and column 2 lie at 1 * 6 + 2 = 8.
    auto at = [&](int row, int column) -> float& { return m[size_t(row) * iIn + column]; };
    auto setRows = [&](std::initializer_list<std::initializer_list<float>> rows) {
        int r = 0;
        for (auto& row : rows) {
            int c = 0;
            for (float v : row)
                at(r, c++) = v;
            ++r;
        }
    };
    if (iIn == iOut) {
        for (int i = 0; i < iIn; ++i)
            at(i, i) = 1.0f;
    } else if (iIn == 1 && (iOut == 2 || iOut == 3 || iOut == 4 || iOut == 6 || iOut == 8)) {
        // Mono goes to each output at full gain.
        std::fill(m.begin(), m.end(), 1.0f);
    } else if (iIn == 2 && iOut == 1) {
        setRows({{0.5f, 0.5f}});
    } else if (iIn == 2 && (iOut == 4 || iOut == 6 || iOut == 8)) {
        // Front pair, and the pair after centre/LFE (or the rear pair of quad).
        const int second = iOut == 4 ? 2 : 4;
        // From 2 to 6, left feeds rows 0 and 4 and right rows 1 and 5; centre and LFE stay silent.
        at(0, 0) = at(second, 0) = 1.0f;
        at(1, 1) = at(second + 1, 1) = 1.0f;
    } else if (iIn == 3 && iOut == 1) {
        setRows({{a, a, b}});
    } else if (iIn == 3 && iOut == 2) {
        // Each row adds up to 2a + b, about 1.414, so loud inputs together can pass full scale.
        setRows({{2 * a, 0, b}, {0, 2 * a, b}});
    } else if (iIn == 4 && iOut == 1) {
        setRows({{a, a, b / 2, b / 2}});
    } else if (iIn == 4 && iOut == 2) {
        setRows({{2 * a, 0, b, 0}, {0, 2 * a, 0, b}});
    } else if (iIn == 5 && iOut == 1) {
        setRows({{b / 2, b / 2, a, a / 2, a / 2}});
    } else if (iIn == 5 && iOut == 2) {
        setRows({{b, 0, a, a, 0}, {0, b, a, 0, a}});
    } else if (iIn >= 6 && iIn <= 8 && iOut == 1) {
        // Columns 6 and 7, where present, keep their zeros.
        for (int c = 0; c < 6; ++c)
            at(0, c) = cSixToOne[c];
    } else if (iIn >= 6 && iIn <= 8 && iOut == 2) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 6; ++c)
                at(r, c) = cSixToTwo[r][c];
    } else {
        // From 6 to 4 the last two inputs are dropped; from 4 to 6 the last two outputs stay
        // silent.
        for (int i = 0; i < std::min(iIn, iOut); ++i)
            at(i, i) = 1.0f;
    }
    return m;
}

std::vector<float> TChannelMatrix::BuildRegion(int iIn, int iTotalOut, int iFirstRow, int iRegionOut) {
    std::vector<float> m(size_t(iIn) * iTotalOut, 0.0f);
    // A region that does not fit gives an all-zero matrix: first row 6 with 4 rows needs 10, more
    // than 8.
    if (iFirstRow < 0 || iFirstRow + iRegionOut > iTotalOut)
        return m;
    const std::vector<float> block = Build(iIn, iRegionOut);
    // Both matrices have iIn columns, so the block is one unbroken run: with 2 inputs and first
    // row 2 it starts at element 4.
    std::copy(block.begin(), block.end(), m.begin() + size_t(iFirstRow) * iIn);
    return m;
}
