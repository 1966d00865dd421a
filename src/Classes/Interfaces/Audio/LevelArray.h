#pragma once

#include <vector>

// Levels of a meter: one linear peak value per channel, 0 for silence and 1 for full scale.
using TLevelArray = std::vector<float>;
