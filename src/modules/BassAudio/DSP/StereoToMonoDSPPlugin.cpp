/*
 * Fills the matrix once, at construction: k = 0 gives both outputs mask 3, k = 1 mask 12.
 */
#include "modules/BassAudio/DSP/StereoToMonoDSPPlugin.h"

TStereoToMonoDSPPlugin::TStereoToMonoDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseDownmixDSPPlugin(std::move(iInstance)) {
    for (size_t k = 0; k < fMatrix.size() / 2; ++k)
        fMatrix[2 * k] = fMatrix[2 * k + 1] = 3u << (2 * k);
}
