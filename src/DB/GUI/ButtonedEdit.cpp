/*
 * Extends a line edit with a trailing clear button, hidden at first, and a signal for clicks on a
 * read-only field.
 */
#include "DB/GUI/ButtonedEdit.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"

#include <QAction>
#include <QMouseEvent>

TButtonedEdit::TButtonedEdit(QWidget* iOwner) : QLineEdit(iOwner) {
    fRightButton = addAction(StoreIcon(QStringLiteral("nuvola__16x16__actions__editdelete")),
                             QLineEdit::TrailingPosition);
    fRightButton->setToolTip(Translate("Clear"));
    fRightButton->setVisible(false);
}

void TButtonedEdit::SetRightButtonVisible(bool iValue) {
    fRightButton->setVisible(iValue);
}

bool TButtonedEdit::IsRightButtonVisible() const {
    return fRightButton->isVisible();
}

void TButtonedEdit::mouseReleaseEvent(QMouseEvent* iEvent) {
    QLineEdit::mouseReleaseEvent(iEvent);
    // An editable field emits nothing, since a click there places the cursor; releases of other
    // buttons are left to the base class.
    if (iEvent->button() == Qt::LeftButton && isReadOnly())
        Q_EMIT Clicked();
}
