#pragma once

#include "Classes/Lists/Strings.h"
#include "DB/Access/DBConnection.h"

// The columns of the hour template grid, in their order.
enum class TDBTemplateTreeViewColumn {
    colNumber,
    colTime,
    colDuration,
    colType,
    colFolderCategory,
    colFilters
};

// What the hour template editor hands every template item dialog: its connection, the
// connection's folders (name: folder ID, value: caption, data: depth, in tree order), the
// sub-playlist names (index: number) and the grid column the dialog was opened from.
struct TEditDBTemplateData {
    IDBConnectionPtr Database;
    IStringsPtr Folders;
    IStringsPtr SubPlaylists;
    TDBTemplateTreeViewColumn ClickedColumn = TDBTemplateTreeViewColumn::colNumber;
};
