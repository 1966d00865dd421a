/*
 * Moves the cartwall's settings and options between memory and one section of the configuration.
 * Read begins with the member defaults of the struct, passes each as the fallback of its key, and
 * checks grid sizes and enum names. Write stores the values as they stand, under the same keys.
 */
#include "Playout/Cartwall/CartwallConfig.h"

#include "Classes/Config/Configuration.h"

#include <algorithm>

namespace {

// These texts are the stored format: with a changed one, settings saved earlier would no longer be
// found.
const QString cCategory = QStringLiteral("Ondalis");
const QString cSection = QStringLiteral("Cartwall");
const QString cEnabled = QStringLiteral("Enabled");
const QString cPlayerCountX = QStringLiteral("PlayerCountX");
const QString cPlayerCountY = QStringLiteral("PlayerCountY");
const QString cNumbering = QStringLiteral("Numbering");
const QString cDefaultOnAirMode = QStringLiteral("DefaultOnAirMode");
const QString cEOFWarning = QStringLiteral("EOFWarning");
const QString cFadeDuration = QStringLiteral("FadeDuration");

template <KeyedEnum T>
T ReadMember(IConfiguration& iConfig, const QString& iKey, T iDefault) {
    T result = iDefault;
    // On a text that names no member the default is set again, so the result does not depend on
    // what FromKey left in it.
    if (!TEnum<T>::FromKey(iConfig.ReadString(cCategory, cSection, iKey, TEnum<T>::ToKey(iDefault)), result))
        result = iDefault;
    return result;
}

} // namespace

TCartwallConfig TCartwallConfig::Read(IConfiguration& iConfig) {
    TCartwallConfig result;
    result.Enabled = iConfig.ReadOnOff(cCategory, cSection, cEnabled, result.Enabled);
    // A grid of no cells cannot hold a cart.
    result.GridWidth = std::clamp(iConfig.ReadInteger(cCategory, cSection, cPlayerCountX, result.GridWidth),
                                  1, cMaxCartwallGridSize);
    // A stored 0 becomes 1, 5000 becomes 1000, and 4 stays 4.
    result.GridHeight = std::clamp(iConfig.ReadInteger(cCategory, cSection, cPlayerCountY, result.GridHeight),
                                   1, cMaxCartwallGridSize);
    result.Numbering = ReadMember(iConfig, cNumbering, result.Numbering);
    result.OnAirMode = ReadMember(iConfig, cDefaultOnAirMode, result.OnAirMode);
    result.EOFWarning = iConfig.ReadInteger(cCategory, cSection, cEOFWarning, result.EOFWarning);
    result.FadeDuration = iConfig.ReadInteger(cCategory, cSection, cFadeDuration, result.FadeDuration);
    return result;
}

void TCartwallConfig::Write(IConfiguration& iConfig) const {
    iConfig.WriteOnOff(cCategory, cSection, cEnabled, Enabled);
    iConfig.WriteInteger(cCategory, cSection, cPlayerCountX, GridWidth);
    iConfig.WriteInteger(cCategory, cSection, cPlayerCountY, GridHeight);
    // Stored by name, the form that ReadMember turns back into a member, so the numeric values of
    // the enum do not matter to the file.
    iConfig.WriteString(cCategory, cSection, cNumbering, TEnum<TCartwallNumbering>::ToKey(Numbering));
    iConfig.WriteString(cCategory, cSection, cDefaultOnAirMode, TEnum<TCartwallOnAirMode>::ToKey(OnAirMode));
    iConfig.WriteInteger(cCategory, cSection, cEOFWarning, EOFWarning);
    iConfig.WriteInteger(cCategory, cSection, cFadeDuration, FadeDuration);
}

// The options share the section with the settings above, so no option's key may equal one of
// theirs, such as "Enabled".
TCartwallOptions ReadCartwallOptions(IConfiguration& iConfig) {
    return ReadOnOffSet(iConfig, cCategory, cSection, cDefaultCartwallOptions);
}

void WriteCartwallOptions(IConfiguration& iConfig, TCartwallOptions iOptions) {
    WriteOnOffSet(iConfig, cCategory, cSection, iOptions);
}
