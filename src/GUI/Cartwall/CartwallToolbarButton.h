/*
 * Defines the identifiers of the cartwall toolbar's buttons and builds the one description that
 * lays them out. The enum value doubles as the index into the description's button list, so both
 * must keep the same order. The description first gets toolbar-wide settings, then the plain
 * buttons, then changes to single entries. It is built on the first call and shared by later ones.
 */
#pragma once

#include "Classes/Object/EnumKeys.h"
#include "GUI/Controls/ButtonToolbar.h"

// The position of a name here is the position of its entry in Buttons below: ctbColor is the
// eighth name and "Color" the eighth entry, index 7.
ONDALIS_ENUM(TCartwallToolbarButtons, "ctb",
             (ctbMenu, ctbFavorites, ctbNewPage, ctbOpenPage, ctbSavePage, ctbClosePage, ctbDesignMode,
              ctbColor, ctbWaveform, ctbOnAir, ctbPFL, ctbNext),
             ())

// The cartwall window's toolbar: page buttons on the left, the waveform of the current cart
// in the middle and the big mode and NEXT buttons at the right end.
inline const TToolbarDescription& ToolbarDescriptionOf(TCartwallToolbarButtons) {
    static const TToolbarDescription description = [] {
        TToolbarDescription result;
        result.ImagePrefix = QStringLiteral("cartwall");
        result.ImageSize = 22;
        result.DefaultWidth = 40;
        result.FontSize = 16;
        result.ShowCaptions = false;
        result.FullWidth = false;
        const auto button = [](const char* iCaption, int iMarginRight = 0) {
            TToolbarButtonDescription described;
            described.Caption = QString::fromUtf8(iCaption);
            described.MarginRight = iMarginRight;
            return described;
        };
        result.Buttons = {button("Menu", 4),        button("Favorites", 4), button("New Page"),
                          button("Open Page"),      button("Save Page"),    button("Close Page", 4),
                          button("Design Mode", 4), button("Color", 4),     button("Waveform", 4),
                          button("ON AIR"),         button("PFL", 4),       button("NEXT")};
        auto& color = result.Buttons[std::size_t(TCartwallToolbarButtons::ctbColor)];
        color.NoImage = true;
        auto& waveform = result.Buttons[std::size_t(TCartwallToolbarButtons::ctbWaveform)];
        // Left to the toolbar's background until the waveform display paints it.
        waveform.PanelOnly = true;
        waveform.FillWidth = true;
        // Gives a right-end button its own width and shows either its image or its caption, not
        // both: ON AIR and PFL pass false and show text, NEXT passes true and shows its image.
        const auto right = [&](TCartwallToolbarButtons iButton, int iWidth, bool iImage) {
            auto& described = result.Buttons[std::size_t(iButton)];
            described.Align = TToolbarButtonAlign::tbaRight;
            described.Width = iWidth;
            described.NoImage = !iImage;
            described.ShowCaption = !iImage;
        };
        right(TCartwallToolbarButtons::ctbOnAir, 120, false);
        right(TCartwallToolbarButtons::ctbPFL, 100, false);
        right(TCartwallToolbarButtons::ctbNext, 80, true);
        return result;
    }();
    return description;
}
