#include "GUI/Browsers/PlaylistComparerTreeView.h"

#include "GUI/Browsers/PlaylistComparer.h"
#include "GUI/Forms/GUIContext.h"

TPlaylistComparerTreeView::TPlaylistComparerTreeView(QWidget* iOwner, const QString& iColumnSection,
                                                     IInstanceDataPtr iInstance)
    : TTextPlaylistTreeView(iOwner, iColumnSection, std::move(iInstance)),
      // In the order of the statuses. An entry in both playlists shows an empty image of the
      // same size, so that every title starts at the same place.
      fStatusImages{StoreIcon(QStringLiteral("other__transparent16")),
                    StoreIcon(QStringLiteral("nuvola__16x16__actions__edit_add")),
                    StoreIcon(QStringLiteral("nuvola__16x16__actions__cancel")),
                    StoreIcon(QStringLiteral("nuvola__16x16__actions__reload"))} {
    SetColumnVisible(colNumber, false);
    SetColumnVisible(colTime, false);
    // A comparison is looked at and merged, never edited through its rows.
    SetReadOnly(true);
    setIconSize(QSize(16, 16));
    GetTreeModel().SetImageProvider(
        [this](const TListTreeNode& iNode, int iColumn) { return GetNodeImage(iNode, iColumn); });
}

QIcon TPlaylistComparerTreeView::GetNodeImage(const TListTreeNode& iNode, int iColumn) const {
    if (iColumn != colTitle)
        return {};
    const auto entry = std::dynamic_pointer_cast<IPlaylistComparerItemMetadata>(iNode.Metadata);
    if (!entry)
        return {};
    const auto status = std::size_t(entry->GetCompareStatus());
    return status < fStatusImages.size() ? fStatusImages[status] : QIcon();
}
