/*
 * Appends the cue marker and attribute columns to a view's own captions, and formats the texts of
 * the marker cells. The returned start indexes are what the views need to tell the three groups of
 * columns apart.
 */
#include "DB/GUI/TreeViews/ItemDetailColumns.h"

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Routines/TimeTexts.h"
#include "GUI/Controls/ListTreeModel.h"

#include <QTreeView>

TItemDetailColumns SetItemDetailColumns(QTreeView& ioView, TListTreeModel& ioModel, QStringList iCaptions,
                                        const IStandardAttributeListPtr& iAttributes) {
    TItemDetailColumns result;
    // With 5 captions of its own the view gets FirstMarker 5; with n cue positions FirstAttribute
    // is 5 + n. Markers thus fill the range from FirstMarker up to, but not including,
    // FirstAttribute.
    result.FirstMarker = int(iCaptions.size());
    for (int i = 0; i < EnumCount<TCuePositionType>(); ++i)
        iCaptions << TEnum<TCuePositionType>::ToCaption(TCuePositionType(i));
    result.FirstAttribute = int(iCaptions.size());
    // A null list adds no columns; FirstAttribute then equals the number of columns.
    for (int i = 0; iAttributes && i < iAttributes->GetCount(); ++i)
        iCaptions << iAttributes->GetItem(i)->GetName();
    // Comes before the widths and the hiding, which need the columns to exist.
    ioModel.SetColumns(iCaptions);
    for (int i = result.FirstMarker; i < result.FirstAttribute; ++i) {
        ioView.setColumnWidth(i, 40);
        ioView.setColumnHidden(i, true);
    }
    for (int i = result.FirstAttribute; i < int(iCaptions.size()); ++i)
        ioView.setColumnWidth(i, 120);
    return result;
}

QString FormatMarkerPosition(TTimeValue iPosition) {
    return iPosition == 0 ? QString() : FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, iPosition);
}
