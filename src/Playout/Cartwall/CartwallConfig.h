#pragma once

#include "Classes/Interfaces/Cartwall/CartwallNumbering.h"
#include "Classes/Interfaces/Cartwall/CartwallOnAirMode.h"
#include "Classes/Interfaces/Cartwall/CartwallOption.h"

class IConfiguration;

// Beyond this a page would not fit any screen; it keeps a wrong setting from asking for more
// cells than memory holds.
inline constexpr qint32 cMaxCartwallGridSize = 1000;

// The cartwall's settings in the section "Cartwall" of the category "Ondalis", as the playout
// reads them when it starts and the settings pages write them.
struct TCartwallConfig {
    bool Enabled = true;
    // Each from 1 to cMaxCartwallGridSize.
    qint32 GridWidth = 3;
    qint32 GridHeight = 1;
    TCartwallNumbering Numbering = TCartwallNumbering::cnLeftToRight;
    TCartwallOnAirMode OnAirMode = TCartwallOnAirMode::oamOnAir;
    // Kept as entered; the cartwall itself does not read them.
    qint32 EOFWarning = 10;
    qint32 FadeDuration = 0;

    // A stored grid size outside the range is brought into it; a numbering or on-air mode
    // that names no member reads as the default.
    static TCartwallConfig Read(IConfiguration& iConfig);
    void Write(IConfiguration& iConfig) const;
};

inline constexpr TCartwallOptions cDefaultCartwallOptions{
    TCartwallOption::coSaveWithTemplate, TCartwallOption::coLogging,
    TCartwallOption::coAlwaysShowGrid,   TCartwallOption::coAlwaysShowGridNumbers,
    TCartwallOption::coOnAirButton,      TCartwallOption::coPFLButton,
    TCartwallOption::coShowIcons};

// One on/off key per member in the same section.
TCartwallOptions ReadCartwallOptions(IConfiguration& iConfig);
void WriteCartwallOptions(IConfiguration& iConfig, TCartwallOptions iOptions);
