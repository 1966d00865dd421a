#pragma once

#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Waveform/WaveformOption.h"

class IConfiguration;

// The progress bar and waveform options of the cart players, stored one on/off key per member
// in the section "Cartwall" of the category "gui", the keys prefixed by "ProgressBar" and
// "Waveform".
inline constexpr TProgressBarOptions cDefaultCartPlayerProgressBarOptions{
    TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp, TProgressBarOption::pboSplit};
inline constexpr TWaveformOptions cDefaultCartwallWaveformOptions{
    TWaveformOption::woVisible, TWaveformOption::woCurrentPositionLine,
    TWaveformOption::woCurrentPositionColor, TWaveformOption::woCueData, TWaveformOption::woMouseNavigation};

// The members the settings offer; the keys of the others are only read.
inline constexpr TProgressBarOptions cEditedCartPlayerProgressBarOptions{
    TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp, TProgressBarOption::pboSplit,
    TProgressBarOption::pboNearestRamp};
TWaveformOptions EditedCartwallWaveformOptions();

TProgressBarOptions ReadCartPlayerProgressBarOptions(IConfiguration& iConfig);
void WriteCartPlayerProgressBarOptions(IConfiguration& iConfig, TProgressBarOptions iOptions);
TWaveformOptions ReadCartwallWaveformOptions(IConfiguration& iConfig);
void WriteCartwallWaveformOptions(IConfiguration& iConfig, TWaveformOptions iOptions);
