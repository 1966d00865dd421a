/*
 * Shows each stream as a row whose text and colour are read from the live object. The constructor
 * sets up columns, header and background provider; GetNodeText supplies the text of a cell on
 * request.
 */
#include "modules/StreamMonitor/MonitoredStreamListTreeView.h"

#include "Classes/Routines/Translation.h"
#include "modules/StreamMonitor/MonitoredStream.h"

#include <QColor>
#include <QHeaderView>

TMonitoredStreamListTreeView::TMonitoredStreamListTreeView(QWidget* iOwner, bool iRuntime,
                                                           IInstanceDataPtr iInstance)
    : TConfigObjectListTreeView(iOwner, iRuntime, std::move(iInstance)) {
    GetTreeModel().SetColumns({Translate("Stream"), Translate("Priority"), Translate("State")});
    setColumnWidth(0, 150);
    setColumnWidth(1, 64);
    setColumnWidth(2, 120);
    // The state column exists in both modes and is only hidden outside the running program, so
    // column numbers stay the same in GetNodeText.
    setColumnHidden(2, !fRuntime);
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    // Stretch mode lets column 0 take the remaining width, which overrides the 150 set above.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // An invalid QVariant means no colour of its own: disabled and offline streams keep the normal
    // background.
    GetTreeModel().SetBackgroundProvider([](const TListTreeNode& iNode) -> QVariant {
        const auto stream = std::dynamic_pointer_cast<IMonitoredStream>(iNode.Item);
        if (!stream)
            return QVariant();
        switch (stream->GetState()) {
        case TMonitoredStreamState::mssAvailable:
            return QColor(Qt::green);
        case TMonitoredStreamState::mssOnAir:
            return QColor(Qt::red);
        default:
            return QVariant();
        }
    });
}

QString TMonitoredStreamListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    // Casts to the class, not to IMonitoredStream, because the interface has no getters for URL,
    // description and priority.
    const auto stream = std::dynamic_pointer_cast<TMonitoredStream>(iNode.Item);
    if (!stream)
        return QString();
    switch (iColumn) {
    case 0: {
        const QString description = stream->GetDescription();
        return description.isEmpty() ? stream->GetURL()
                                     : QStringLiteral("%1 (%2)").arg(description, stream->GetURL());
    }
    case 1:
        return QString::number(stream->GetPriority());
    case 2:
        return TEnum<TMonitoredStreamState>::ToKey(stream->GetState());
    default:
        return QString();
    }
}
