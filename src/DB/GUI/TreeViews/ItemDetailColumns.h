#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Object/Types.h"

#include <QStringList>

class QTreeView;
class TListTreeModel;

// The columns that the item views of the database add after their own: one hidden column
// per cue position, then one per standard attribute.
struct TItemDetailColumns {
    int FirstMarker = 0;
    int FirstAttribute = 0;
};

// Gives the model iCaptions followed by those columns, sized (markers hidden) in the view.
TItemDetailColumns SetItemDetailColumns(QTreeView& ioView, TListTreeModel& ioModel, QStringList iCaptions,
                                        const IStandardAttributeListPtr& iAttributes);
// A cue position as its column shows it: empty for 0.
QString FormatMarkerPosition(TTimeValue iPosition);
