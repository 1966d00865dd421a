#pragma once

#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include <QIcon>

#include <array>

// A comparison shown as a playlist: each row's title carries the image of its entry's
// status (nothing for an entry in both playlists, added, deleted, moved). The number and
// time columns say nothing of a comparison and are hidden.
class TPlaylistComparerTreeView final : public TTextPlaylistTreeView {
public:
    TPlaylistComparerTreeView(QWidget* iOwner, const QString& iColumnSection, IInstanceDataPtr iInstance);

    // The image of a row in a column: the status image in the title column, none elsewhere.
    QIcon GetNodeImage(const TListTreeNode& iNode, int iColumn) const;

private:
    std::array<QIcon, 4> fStatusImages;
};
