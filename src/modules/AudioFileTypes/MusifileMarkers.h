#pragma once

#include <QIODevice>

#include <cstdint>
#include <vector>

// The header that some MPEG layer 2 files of broadcast systems begin with (36 bytes at 0).
struct TMusifileHeader {
    std::uint32_t tag1 = 0; // "Musi"
    std::uint32_t tag2 = 0; // "File"
    std::uint32_t hd_len = 0;
    std::uint32_t sys_len = 0;
    std::uint32_t _type = 0;
    std::uint32_t aux = 0;
    std::uint32_t fr_cnt = 0;
    std::uint32_t flag = 0;
    std::uint32_t tr_len = 0;
};

// The header after it (90 bytes at 36).
struct TDigasHeader {
    QString ident;             // "Digas Ver  1.00"
    std::uint16_t content = 0; // bit 0: the file holds a marker block
    std::uint32_t trailer = 0; // file offset of the trailer
};

// The trailer (98 bytes at TDigasHeader::trailer), of which the marker block's place is used.
struct TDigasTrailer {
    std::uint16_t separator = 0; // 0 for a valid trailer
    std::uint32_t musi_offset = 0;
    std::uint32_t musi_length = 0;
};

struct TMusifileMarker {
    std::uint32_t Frames = 0; // position in MPEG frames
    std::uint16_t Kind = 0;   // 1..3 ramps, 4 outro
};

struct TMusifileData {
    bool HeaderFound = false;
    bool DigasHeaderFound = false;
    bool HasMusiData = false;
    std::vector<TMusifileMarker> Markers;
};

// Reads the headers and the markers of iFile (positioned anywhere). A file without the
// headers gives no markers; offsets and counts that point past the end of the file raise
// instead of being followed.
TMusifileData ReadMusifileData(QIODevice& iFile);
