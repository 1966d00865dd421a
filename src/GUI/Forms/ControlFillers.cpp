/*
 * Fills menus, combo boxes and lists with the choices the program offers, and colours group box
 * titles by state. The enum combo boxes share one template, which keeps entry index, item data and
 * enum value equal. Menu entries likewise carry the index of their class in the caller's vector,
 * so that vector must keep its order for as long as the menu is used.
 */
#include "GUI/Forms/ControlFillers.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "GUI/Forms/PngImageList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>

#include <memory>

namespace {

template <KeyedEnum T>
void FillEnumComboBox(QComboBox& iComboBox, const QString& iIconPrefix) {
    auto keys = std::make_shared<TStringsAdapter>();
    for (int i = 0; i < EnumCount<T>(); ++i)
        keys->Add(TEnum<T>::ToKey(T(i)));
    // Built from the keys in value order, so icon i belongs to value i. The list is needed only
    // while the entries are added, and the unique_ptr frees it on return.
    const std::unique_ptr<TPngImageList> icons(
        CreatePngImageListFromKeys(nullptr, 16, iIconPrefix, false, false, keys));
    iComboBox.clear();
    for (int i = 0; i < EnumCount<T>(); ++i)
        iComboBox.addItem(icons->GetIcon(i), TEnum<T>::ToCaption(T(i)), i);
}

} // namespace

void BuildFactoryClassMenu(QMenu& iMenu, const std::vector<IFactoryClassPtr>& iClasses,
                           const std::function<void(int)>& iOnClick) {
    iMenu.clear();
    std::vector<std::pair<QString, QMenu*>> categories;
    auto categoryMenu = [&](const QString& iCategory) -> QMenu* {
        for (const auto& [name, menu] : categories)
            if (name == iCategory)
                return menu;
        return nullptr;
    };
    // A pass of its own creates the sub-menus before any entry, which puts them above the classes
    // without a category and ensures that the lookup in the second pass finds a menu.
    for (const IFactoryClassPtr& c : iClasses) {
        const QString category = c->GetClassCategory();
        if (!category.isEmpty() && !categoryMenu(category))
            categories.emplace_back(category, iMenu.addMenu(category));
    }
    // Classes A (category X), B (none), C (Y) and D (X) give the sub-menus X with A and D, Y with
    // C, and then B; choosing D reports 3.
    for (int i = 0; i < int(iClasses.size()); ++i) {
        const QString category = iClasses[std::size_t(i)]->GetClassCategory();
        QMenu* menu = category.isEmpty() ? &iMenu : categoryMenu(category);
        QAction* action = menu->addAction(iClasses[std::size_t(i)]->GetClassDescription());
        action->setData(i);
        // The callback is captured by value because the menu outlives this call; it may be empty,
        // in which case a click does nothing.
        QObject::connect(action, &QAction::triggered, &iMenu, [iOnClick, i] {
            if (iOnClick)
                iOnClick(i);
        });
    }
}

void FillTimingComboBox(QComboBox& iComboBox) {
    FillEnumComboBox<TTiming>(iComboBox, QStringLiteral("timing_"));
}

void FillItemTypeComboBox(QComboBox& iComboBox) {
    FillEnumComboBox<TPlaylistItemType>(iComboBox, QStringLiteral("itemtype_"));
}

void FillTimeFormatList(QStringList& oList) {
    oList = {QStringLiteral("hh:n!n:ss"), QStringLiteral("hh:n!n:ss.u"), QStringLiteral("hh:n!n:ss.zzz"),
             QStringLiteral("hh:nn:ss"),  QStringLiteral("nn:s!s"),      QStringLiteral("nn:s!s.u")};
}

void SetGroupBoxEnabled(QGroupBox& iGroupBox, bool iEnabled) {
    iGroupBox.setEnabled(iEnabled);
    QPalette palette = iGroupBox.palette();
    const QColor color = iEnabled ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80);
    // Qt paints a disabled widget from the Disabled group and an enabled one from Active or
    // Inactive, depending on its window, so the colour goes into all three.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, color);
    iGroupBox.setPalette(palette);
}
