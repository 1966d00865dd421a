#pragma once

#include "Classes/Object/EnumKeys.h"

// The formats the audio module writes files in: through an encoder program fed with 16-bit
// PCM on its standard input, or as WAV files of its own.
ONDALIS_ENUM(TEncoderFileFormat, "eff", (effMP3, effMP2, effOgg, effOpus, effWAV16, effWAV32, effCustom),
             ("MP3 (requires lame)", "MP2 (requires twolame)", "Ogg Vorbis (requires oggenc)",
              "Opus (requires opusenc)", "WAV (linear PCM, 16-bit)", "WAV (linear PCM, 32-bit)", "Custom"))
