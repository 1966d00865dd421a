#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <QString>

// The style flags of a font; as stored, bold is 1, italic 2, underline 4 and strike-out 8.
ONDALIS_ENUM(TFontStyle, "fs", (fsBold, fsItalic, fsUnderline, fsStrikeOut), ())
using TFontStyles = TEnumSet<TFontStyle>;

// A font as the configuration keeps it; the GUI turns it into its own font object.
struct TFontSettings {
    QString Name;
    int Size = 0;
    TFontStyles Style;
    TColor Color = 0;

    bool operator==(const TFontSettings&) const = default;
};
