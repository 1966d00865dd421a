#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <QStringList>

// What the item progress bars show; the painter reads Ramp, Split and NearestRamp, the
// windows that show bars read Enabled and AutoHide.
ONDALIS_ENUM(TProgressBarOption, "pbo", (pboEnabled, pboRamp, pboSplit, pboNearestRamp, pboAutoHide), ())
using TProgressBarOptions = TEnumSet<TProgressBarOption>;

// The colours of a progress bar, so that a skin looks the same in every window.
struct TProgressBarColors {
    TColor Idle = 0;
    TColor Border = 0;
    TColor IdleBorder = 0;
    TColor Elapsed = 0;
    TColor Remain = 0;
    TColor Outro = 0;
    TColor Ramp1 = 0;
    TColor Ramp2 = 0;
    TColor Ramp3 = 0;
    TColor ElapsedRamp = 0;

    bool operator==(const TProgressBarColors&) const = default;
};

// The colours without a skin; the idle fill is the system's button face.
TProgressBarColors DefaultProgressBarColors();

// Each colour from its key ("ProgressBarIdleColor", ...) in the section, defaulting to iDefaults.
void LoadProgressBarColors(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
                           TProgressBarColors& oColors, const TProgressBarColors& iDefaults);
// The sections in order, each over the result of the previous: later sections win key by key.
void LoadProgressBarColorsEx(IConfiguration& iConfig, const QString& iCategory, const QStringList& iSections,
                             TProgressBarColors& oColors, const TProgressBarColors& iDefaults);
