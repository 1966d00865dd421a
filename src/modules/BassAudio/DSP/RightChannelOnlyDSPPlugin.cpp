/*
 * Fills the matrix once, at construction: k = 0 gives both outputs mask 2, k = 1 mask 8.
 */
#include "modules/BassAudio/DSP/RightChannelOnlyDSPPlugin.h"

TRightChannelOnlyDSPPlugin::TRightChannelOnlyDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseDownmixDSPPlugin(std::move(iInstance)) {
    for (size_t k = 0; k < fMatrix.size() / 2; ++k)
        fMatrix[2 * k] = fMatrix[2 * k + 1] = 1u << (2 * k + 1);
}
