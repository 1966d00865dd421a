#pragma once

#include <vector>

// Channel matrices: how a source's channels feed an output's channels. A matrix has one row
// per output channel and one column per source channel, stored row by row.
class TChannelMatrix {
public:
    // The standard fold of iIn source channels onto iOut output channels: identity for equal
    // counts, mono to every output, stereo onto the front (and rear/side) pairs, and the
    // surround down-mix of 3 to 8 channels onto mono or stereo with the coefficients
    // a = sqrt(2) - 1 and b = 2 - sqrt(2). Other pairs map the first min(iIn, iOut) channels.
    static std::vector<float> Build(int iIn, int iOut);
    // Fills a matrix of iTotalOut rows for a source feeding one region of a larger output:
    // the region's iRegionOut rows begin at row iFirstRow; every other entry is 0.
    static std::vector<float> BuildRegion(int iIn, int iTotalOut, int iFirstRow, int iRegionOut);
};
