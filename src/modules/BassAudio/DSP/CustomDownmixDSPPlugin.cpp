/*
 * Converts the editable matrix between cells of true and false and one bit mask per output, and
 * stores those masks in the configuration. Each accessor holds the object's lock for the whole
 * conversion, so a reader never sees a half-written matrix.
 */
#include "modules/BassAudio/DSP/CustomDownmixDSPPlugin.h"

namespace {
QString ChannelKey(size_t iOutput) {
    return QStringLiteral("Channel%1").arg(iOutput + 1);
}
} // namespace

TDownmixMatrix TCustomDownmixDSPPlugin::GetMatrix() {
    TReadLocker lock(*this);
    TDownmixMatrix result{};
    // Bit j stands for input j + 1: an output that mixes inputs 1 and 3 has the mask 1 + 4 = 5.
    for (size_t i = 0; i < fMatrix.size(); ++i)
        for (size_t j = 0; j < result[i].size(); ++j)
            result[i][j] = (fMatrix[i] & (1u << j)) != 0;
    return result;
}

void TCustomDownmixDSPPlugin::SetMatrix(const TDownmixMatrix& iValue) {
    TUpdateLocker lock(*this);
    for (size_t i = 0; i < fMatrix.size(); ++i) {
        std::uint32_t mask = 0;
        for (size_t j = 0; j < iValue[i].size(); ++j)
            if (iValue[i][j])
                mask |= 1u << j;
        fMatrix[i] = mask;
    }
    fChanged |= cdDownmixMatrix;
}

void TCustomDownmixDSPPlugin::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseDownmixDSPPlugin::DoGetConfig(iValues);
    for (size_t n = 0; n < fMatrix.size(); ++n)
        iValues->WriteInteger(ChannelKey(n), int(fMatrix[n]));
}

void TCustomDownmixDSPPlugin::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseDownmixDSPPlugin::DoSetConfig(iValues);
    for (size_t n = 0; n < fMatrix.size(); ++n) {
        // A missing key keeps the mask the output has now.
        const int mask = iValues->ReadInteger(ChannelKey(n), int(fMatrix[n]));
        if (mask < 0)
            throw ERangeError();
        fMatrix[n] = std::uint32_t(mask);
    }
}
