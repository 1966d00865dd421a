#include "GUI/MixEditor/ALGraphicCueButton.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

TALGraphicCueButton::TALGraphicCueButton(QWidget* iParent, TCuePositionType iType)
    : TSkinnedButton(iParent), fType(iType) {}

bool TALGraphicCueButton::GetSelectedPositionType(TCuePositionType& oType) {
    oType = fType;
    return true;
}

void TALGraphicCueButton::mousePressEvent(QMouseEvent* iEvent) {
    if (!fDragOnPress || iEvent->button() != Qt::LeftButton) {
        TSkinnedButton::mousePressEvent(iEvent);
        return;
    }
    // The drop target asks the source for the type; the data only lets the drag start.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/x-ondalis-cuemarker"),
                  TEnum<TCuePositionType>::ToKey(fType).toUtf8());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}
