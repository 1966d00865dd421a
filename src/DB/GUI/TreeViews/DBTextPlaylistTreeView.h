#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/GUI/DatabaseIcon.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include <optional>

// A playlist that comes from or goes to the music database: each entry is flagged as an
// unchanged item of this database, one customised in this playlist, or one from elsewhere,
// and a database item edited or filled in this playlist becomes customised.
class TDBTextPlaylistTreeView : public TTextPlaylistTreeView {
public:
    TDBTextPlaylistTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, const QString& iColumnSection,
                            IInstanceDataPtr iInstance);

    const IDBConnectionPtr& GetDatabase() const { return fDatabase; }
    // The image of a row in a column (the database flag, timing, item type).
    QIcon GetNodeImage(const TListTreeNode& iNode, int iColumn);
    // The database icon of a row in a column; none where the row shows another image or none.
    std::optional<TDatabaseIcon> DatabaseIconOf(const TListTreeNode& iNode, int iColumn);
    // Whether the row's "Time" text is bold: items of a fixed time.
    bool IsTimeBold(const TListTreeNode& iNode);

protected:
    void ItemEdited(const IPlaylistItemPtr& iItem, int iModalResult) override;
    void InsertListItems(const IPersistentListPtr& iTarget, int iIndex, Qt::KeyboardModifiers iShift,
                         const IPersistentListPtr& iItems) override;
    int GetNodeHeight(const TListTreeNode& iNode) override { return 24; }

    IDBConnectionPtr fDatabase;
};
