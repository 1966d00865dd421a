#include "GUI/Waveform/WaveformSkin.h"

#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// A view's skin comes from "skin" without a prefix; a host's load of its own section with
// the "Waveform" prefix lies over it key by key, and what neither names keeps its default.
// A font's ID is its key with "Font", to which the store adds "FontName", "FontSize" and so on.
TEST(WaveformSkinTest, LoadsLayerKeyByKeyOverTheDefaults) {
    TTestConfiguration config;
    config.WriteColor("skin", "Waveform", "InactiveColor", 0x102030);
    config.WriteColor("skin", "Waveform", "NormalColor", 0x112233);
    config.WriteInteger("skin", "Waveform", "PositionLineWidth", 3);
    config.WriteColor("gui", "CueEditor", "WaveformNormalColor", 0x445566);
    config.WriteString("gui", "CueEditor", "WaveformTimelineFontFontSize", "9");
    TWaveformSkin skin;
    EXPECT_EQ(skin.GetColor(TWaveformColor::wcFocused), 0x00B000u);
    EXPECT_EQ(skin.GetFont(TWaveformFont::wfTimeline).Size, 6);
    skin.LoadSkin(config, "skin", QString(), {"Waveform"});
    skin.LoadSkin(config, "gui", "Waveform", {"CueEditor"});
    EXPECT_EQ(skin.GetColor(TWaveformColor::wcInactive), 0x102030u);
    EXPECT_EQ(skin.GetColor(TWaveformColor::wcNormal), 0x445566u);
    EXPECT_EQ(skin.GetColor(TWaveformColor::wcFocused), 0x00B000u);
    EXPECT_EQ(skin.GetDimension(TWaveformDimension::wdPositionLineWidth), 3);
    EXPECT_EQ(skin.GetDimension(TWaveformDimension::wdEnvelopeLineWidth), 2);
    EXPECT_EQ(skin.GetFont(TWaveformFont::wfTimeline).Size, 9);
    EXPECT_EQ(skin.GetFont(TWaveformFont::wfTimeline).Name, "Arial");
}

} // namespace
