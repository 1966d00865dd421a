/*
 * Defines the aircheck window's four buttons and the toolbar description that goes with them,
 * built once on the first call and shared by later calls.
 */
#pragma once

#include "Classes/Object/EnumKeys.h"
#include "GUI/Controls/ButtonToolbar.h"

// The aircheck recorder window's buttons; the captions are their hints.
ONDALIS_ENUM(TAircheckRecorderToolbarButton, "artb", (artbRecord, artbPause, artbOpen, artbClose),
             ("Record", "Pause", "Open", "Close"))

inline const TToolbarDescription& ToolbarDescriptionOf(TAircheckRecorderToolbarButton) {
    static const TToolbarDescription description = [] {
        TToolbarDescription result;
        result.ImagePrefix = QStringLiteral("aircheckrecorder");
        result.ImageSize = 16;
        result.ShowCaptions = false;
        result.FullWidth = true;
        // The captions stand in the enumerators' order and repeat the enum's own texts, so a
        // button added or moved there needs the same change here.
        for (const char* caption : {"Record", "Pause", "Open", "Close"}) {
            TToolbarButtonDescription button;
            button.Caption = QString::fromLatin1(caption);
            result.Buttons.push_back(button);
        }
        return result;
    }();
    return description;
}
