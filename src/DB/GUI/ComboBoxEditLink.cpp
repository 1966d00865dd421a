/*
 * Edits one cell of an item view through a combo box laid over it. PrepareEdit() creates and fills
 * the hidden box, BeginEdit() places and shows it, and EndEdit() or CancelEdit() hides it and
 * returns the focus to the view. The event filter turns Enter and Escape into those last two
 * calls.
 */
#include "DB/GUI/ComboBoxEditLink.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TComboBoxEditLink::TComboBoxEditLink(IStringsPtr iChoices) : fChoices(std::move(iChoices)) {}

TComboBoxEditLink::~TComboBoxEditLink() {
    // The box is a child of the view's viewport, which may have deleted it already; the QPointer
    // is null then and the delete does nothing.
    delete fComboBox.data();
}

bool TComboBoxEditLink::CreateComboBox(QAbstractItemView* iTree, const QModelIndex& iIndex, bool iEditable) {
    if (!iTree || !iIndex.isValid())
        return false;
    fTree = iTree;
    fIndex = iIndex;
    // A box prepared for an earlier cell is dropped, so one editor can serve several cells in
    // turn.
    delete fComboBox.data();
    // As a child of the viewport the box shares the coordinates that visualRect() returns in
    // BeginEdit().
    fComboBox = new QComboBox(iTree->viewport());
    fComboBox->hide();
    fComboBox->setEditable(iEditable);
    fComboBox->setMaxVisibleItems(24);
    fComboBox->view()->setMinimumWidth(300);
    for (int i = 0; fChoices && i < fChoices->GetCount(); ++i)
        fComboBox->addItem(fChoices->GetItem(i));
    fComboBox->installEventFilter(this);
    if (fComboBox->lineEdit())
        fComboBox->lineEdit()->installEventFilter(this);
    return true;
}

bool TComboBoxEditLink::PrepareEdit(QAbstractItemView* iTree, const QModelIndex& iIndex) {
    if (!CreateComboBox(iTree, iIndex, true))
        return false;
    fComboBox->setEditText(iIndex.data(Qt::DisplayRole).toString());
    return true;
}

bool TComboListBoxEditLink::PrepareEdit(QAbstractItemView* iTree, const QModelIndex& iIndex) {
    if (!CreateComboBox(iTree, iIndex, false))
        return false;
    fComboBox->setCurrentIndex(
        fComboBox->findText(iIndex.data(Qt::DisplayRole).toString(), Qt::MatchExactly));
    return true;
}

bool TComboBoxEditLink::BeginEdit() {
    if (!fComboBox || !fTree)
        return false;
    fComboBox->setGeometry(fTree->visualRect(fIndex));
    fComboBox->show();
    fComboBox->setFocus();
    return true;
}

bool TComboBoxEditLink::EndEdit() {
    if (!fComboBox)
        return false;
    const QString text = fComboBox->currentText();
    fComboBox->hide();
    // The persistent index turns invalid when the cell's row is removed during editing; the text
    // is dropped then.
    if (fTree && fIndex.isValid())
        fTree->model()->setData(fIndex, text, Qt::EditRole);
    if (fTree)
        fTree->setFocus();
    return true;
}

bool TComboBoxEditLink::CancelEdit() {
    if (!fComboBox)
        return false;
    fComboBox->hide();
    if (fTree)
        fTree->setFocus();
    return true;
}

bool TComboBoxEditLink::IsEditing() const {
    return fComboBox && fComboBox->isVisible();
}

QRect TComboBoxEditLink::GetBounds() const {
    return fComboBox ? fComboBox->geometry() : QRect();
}

void TComboBoxEditLink::SetBounds(const QRect& iBounds) {
    if (fComboBox)
        fComboBox->setGeometry(iBounds);
}

void TComboBoxEditLink::ProcessMessage(QEvent* iEvent) {
    if (fComboBox && iEvent)
        QApplication::sendEvent(fComboBox.data(), iEvent);
}

bool TComboBoxEditLink::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iEvent->type() == QEvent::KeyPress && IsEditing()) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndEdit();
            // Consuming the key keeps it from also reaching the dialog, where Enter could press
            // the default button.
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelEdit();
            return true;
        }
    }
    return QObject::eventFilter(iWatched, iEvent);
}
