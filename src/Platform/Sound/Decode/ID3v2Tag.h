#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The bytes an ID3v2 tag takes at the start of a file (header, body and footer), from the file's
// first iSize bytes; 0 when they do not start with such a tag or are fewer than its header.
inline int64_t ID3v2TagBytes(const uint8_t* iHeader, size_t iSize) {
    if (iSize < 10 || std::memcmp(iHeader, "ID3", 3) != 0)
        return 0;
    int64_t size = 0; // seven bits a byte
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (iHeader[i] & 0x7F);
    const bool footer = (iHeader[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}
