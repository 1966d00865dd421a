#pragma once

#include "Platform/Sound/Devices/NullDevice.h"

#include <chrono>

// Seconds that iPasses render passes of iFrames frames of a driven output take.
inline double RenderPasses(const TNullDevicePtr& iDevice, int iPasses, size_t iFrames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iPasses; ++i)
        iDevice->Render(iFrames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
