#pragma once

#include "DB/Access/DBImportFiles.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include <QIcon>

#include <array>

// The entries of a file import: the items as a playlist whose rows open their properties,
// and a column with where each entry is on its way into the database, as text and icon.
// The rows are the import's own items, so that an edit before a run is what gets imported.
class TDBImportFilesTextPlaylistTreeView : public TTextPlaylistTreeView {
public:
    static constexpr int colStatus = colFilename + 1;

    TDBImportFilesTextPlaylistTreeView(QWidget* iOwner, const TDBFileImport& iImport,
                                       IInstanceDataPtr iInstance);
    ~TDBImportFilesTextPlaylistTreeView() override;

    std::vector<TColumn> GetDefaultColumns() const override;
    // Repaints the entry and brings it into view.
    void EntryChanged(int iIndex);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    QIcon StatusImage(const TListTreeNode& iNode, int iColumn) const;

    const TDBFileImport& fImport;
    std::array<QIcon, 5> fStateImages;
};
