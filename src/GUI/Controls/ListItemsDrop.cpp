/*
 * Judges a drag by its source alone, asking ListDragSourceOf on enter and move and once more on
 * the drop.
 */
#include "GUI/Controls/ListItemsDrop.h"

#include "GUI/Controls/PersistentListDragSource.h"

#include <QDragMoveEvent>
#include <QDropEvent>

bool HandleListItemsDrop(QEvent* iEvent, const TInterfaceID& iType,
                         const std::function<void(const IInterfacePtr& iItems)>& iShow) {
    switch (iEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
        auto* drag = static_cast<QDragMoveEvent*>(iEvent);
        if (ListDragSourceOf(drag->source(), iType))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(iEvent);
        if (IPersistentListDragSource* source = ListDragSourceOf(drop->source(), iType))
            iShow(source->GetDragData(iType));
        // The source is told that no action took place, so it has no move to complete by removing
        // its rows; accept still marks the drop as handled.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
