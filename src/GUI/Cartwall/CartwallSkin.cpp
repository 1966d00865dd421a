/*
 * Fills the tables of colours, fonts and sizes in two passes: built-in values first, then the
 * configuration over them. Each read passes the value already in place as its default, so a
 * missing key leaves the built-in look, and the two passes must stay in this order. The tables are
 * indexed by enum value, so the order of the enums decides which entry a number lands in.
 */
#include "GUI/Cartwall/CartwallSkin.h"

#include "Classes/Instance/InstanceData.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"

#include <QPalette>

namespace {

const QString cSection = QStringLiteral("Cartwall");
// TColor keeps red in its lowest byte, so this is red and not blue.
constexpr TColor cRed = 0x0000FF;
constexpr TColor cSilver = 0xC0C0C0;

} // namespace

TCartwallSkin::TCartwallSkin(const IInstanceDataPtr& iInstance) {
    SetDefaults();
    // Without an instance or a configuration the built-in look stands alone.
    if (iInstance && iInstance->GetConfig())
        Load(*iInstance->GetConfig());
}

void TCartwallSkin::SetDefaults() {
    Color(TCartwallColor::ccError) = 0x808080;
    Color(TCartwallColor::ccPlayerDarkFont) = 0x101010;
    Color(TCartwallColor::ccResizeNodeActive) = cRed;
    Color(TCartwallColor::ccResizeNodeInactive) = 0x000000;
    // Supplies the desktop's colours as they are when the skin is made; a later palette change is
    // not followed.
    const QPalette palette;
    const TColor buttonFace = TColorOfColor(palette.color(QPalette::Button));
    const TColor inactiveCaption = TColorOfColor(palette.color(QPalette::Inactive, QPalette::Highlight));
    // One entry per on-air mode, in the order of the enum. A further mode needs an entry here, as
    // the loop below runs over the whole enum.
    const std::array<TColor, 3> players{cRed, cSilver, cRed};
    for (int mode = 0; mode < EnumCount<TCartwallOnAirMode>(); ++mode) {
        auto& colors = OnAirModeColors[std::size_t(mode)];
        colors[std::size_t(TCartwallOnAirModeColor::ccPlayer)] = players[std::size_t(mode)];
        colors[std::size_t(TCartwallOnAirModeColor::ccBackground)] = buttonFace;
        colors[std::size_t(TCartwallOnAirModeColor::ccGrid)] = inactiveCaption;
        for (int state = 0; state < EnumCount<TPlayerState>(); ++state) {
            const auto s = TPlayerState(state);
            // Pre-listening counts as sounding too. The built-in state colours are the same in all
            // modes; differences come from the configuration.
            const bool sounding =
                s == TPlayerState::psPlaying || s == TPlayerState::psFading || s == TPlayerState::psPFL;
            StateColors[std::size_t(mode)][std::size_t(state)] = sounding ? cRed : cSilver;
        }
    }
    Dimensions[std::size_t(TCartwallDimension::cdIconMargin)] = 4;
    // Point for point in the order of TCartwallFont: index 12, title 10, time 12. A new font needs
    // a size here.
    const std::array<int, 3> sizes{12, 10, 12};
    for (int font = 0; font < EnumCount<TCartwallFont>(); ++font)
        Fonts[std::size_t(font)] =
            TFontSettings{QStringLiteral("Tahoma"), sizes[std::size_t(font)], {TFontStyle::fsBold}, 0};
    InactiveBrightness = 0.6f;
    ProgressBarColors = DefaultProgressBarColors();
}

void TCartwallSkin::Load(IConfiguration& iConfig) {
    // Adds "Color" to the key, so colour entries cannot clash with others of the same name, such
    // as fonts.
    const auto color = [&](const QString& iKey, TColor iDefault) {
        return iConfig.ReadColor(cSkinCategory, cSection, iKey + QStringLiteral("Color"), iDefault);
    };
    for (int i = 0; i < EnumCount<TCartwallColor>(); ++i)
        Colors[std::size_t(i)] =
            color(TEnum<TCartwallColor>::ToKey(TCartwallColor(i)), Colors[std::size_t(i)]);
    auto& margin = Dimensions[std::size_t(TCartwallDimension::cdIconMargin)];
    margin = iConfig.ReadInteger(cSkinCategory, cSection, QStringLiteral("IconMargin"), margin);
    // No result is returned here: the font entry itself is handed over, already holding its
    // default.
    for (int i = 0; i < EnumCount<TCartwallFont>(); ++i)
        iConfig.ReadFont(cSkinCategory, cSection, TEnum<TCartwallFont>::ToKey(TCartwallFont(i)),
                         Fonts[std::size_t(i)]);
    // A general key sets every mode; a key with the mode's name in front overrides it for
    // that mode.
    for (int mode = 0; mode < EnumCount<TCartwallOnAirMode>(); ++mode) {
        const QString modeKey = TEnum<TCartwallOnAirMode>::ToKey(TCartwallOnAirMode(mode));
        for (int kind = 0; kind < EnumCount<TCartwallOnAirModeColor>(); ++kind) {
            const QString key = TEnum<TCartwallOnAirModeColor>::ToKey(TCartwallOnAirModeColor(kind));
            TColor& value = OnAirModeColors[std::size_t(mode)][std::size_t(kind)];
            // The inner read runs first and its result is the default of the outer one. With
            // silver built in, a general key of red and no key for the mode give red; a key for
            // the mode wins over both.
            value = color(modeKey + key, color(key, value));
        }
        for (int state = 0; state < EnumCount<TPlayerState>(); ++state) {
            const QString key = TEnum<TPlayerState>::ToKey(TPlayerState(state));
            TColor& value = StateColors[std::size_t(mode)][std::size_t(state)];
            value = color(modeKey + key, color(key, value));
        }
    }
    InactiveBrightness =
        iConfig.ReadFloat(cSkinCategory, cSection, QStringLiteral("InactiveBrightness"), InactiveBrightness);
    LoadProgressBarColors(iConfig, cSkinCategory, cSection, ProgressBarColors, ProgressBarColors);
}
