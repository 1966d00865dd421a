#include "GUI/Controls/TreeColors.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"

#include <QPalette>
#include <QTreeView>

namespace {

struct TColorKey {
    TColor TTreeColors::*Field;
    const char* Key;
};

constexpr TColorKey cColorKeys[] = {
    {&TTreeColors::BorderColor, "BorderColor"},
    {&TTreeColors::DisabledColor, "DisabledColor"},
    {&TTreeColors::DropMarkColor, "DropMarkColor"},
    {&TTreeColors::DropTargetBorderColor, "DropTargetBorderColor"},
    {&TTreeColors::DropTargetColor, "DropTargetColor"},
    {&TTreeColors::FocusedSelectionBorderColor, "FocusedSelectionBorderColor"},
    {&TTreeColors::FocusedSelectionColor, "FocusedSelectionColor"},
    {&TTreeColors::GridLineColor, "GridLineColor"},
    {&TTreeColors::HeaderHotColor, "HeaderHotColor"},
    {&TTreeColors::HotColor, "HotColor"},
    {&TTreeColors::SelectionRectangleBlendColor, "SelectionRectangleBlendColor"},
    {&TTreeColors::SelectionRectangleBorderColor, "SelectionRectangleBorderColor"},
    {&TTreeColors::TreeLineColor, "TreeLineColor"},
    {&TTreeColors::UnfocusedSelectionBorderColor, "UnfocusedSelectionBorderColor"},
    {&TTreeColors::UnfocusedSelectionColor, "UnfocusedSelectionColor"},
};

} // namespace

void LoadTreeColors(IConfiguration& iConfig, const QStringList& iSections, TTreeColors& ioColors) {
    for (const TColorKey& key : cColorKeys)
        ioColors.*key.Field =
            iConfig.ReadColorEx(cSkinCategory, iSections, QString::fromLatin1(key.Key), ioColors.*key.Field);
}

void ApplyTreeColors(QTreeView& iView, const TTreeColors& iColors) {
    QPalette palette = iView.palette();
    const auto set = [&](QPalette::ColorGroup iGroup, QPalette::ColorRole iRole, TColor iColor) {
        if (iColor != ColorNone)
            palette.setColor(iGroup, iRole, ColorOfTColor(iColor));
    };
    set(QPalette::Active, QPalette::Highlight, iColors.FocusedSelectionColor);
    set(QPalette::Inactive, QPalette::Highlight, iColors.UnfocusedSelectionColor);
    set(QPalette::Disabled, QPalette::Text, iColors.DisabledColor);
    iView.setPalette(palette);
}
