#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Types.h"

#include <QStringList>

class QTreeView;

// The colours of a list view that a skin can set; ColorNone leaves the style's colour.
struct TTreeColors {
    TColor BorderColor = ColorNone;
    TColor DisabledColor = ColorNone;
    TColor DropMarkColor = ColorNone;
    TColor DropTargetBorderColor = ColorNone;
    TColor DropTargetColor = ColorNone;
    TColor FocusedSelectionBorderColor = ColorNone;
    TColor FocusedSelectionColor = ColorNone;
    TColor GridLineColor = ColorNone;
    TColor HeaderHotColor = ColorNone;
    TColor HotColor = ColorNone;
    TColor SelectionRectangleBlendColor = ColorNone;
    TColor SelectionRectangleBorderColor = ColorNone;
    TColor TreeLineColor = ColorNone;
    TColor UnfocusedSelectionBorderColor = ColorNone;
    TColor UnfocusedSelectionColor = ColorNone;

    bool operator==(const TTreeColors&) const = default;
};

// Each colour from the skin key of its name over the sections (later ones win), defaulting
// to the colour it has.
void LoadTreeColors(IConfiguration& iConfig, const QStringList& iSections, TTreeColors& ioColors);
// Gives the view the colours that its palette holds: the selection with and without the
// focus, and the disabled text.
void ApplyTreeColors(QTreeView& iView, const TTreeColors& iColors);
