/*
 * Converts between a set of bits and a column of check boxes, and passes the whole set to the
 * callback when the user changes a box.
 */
#include "GUI/Settings/Remotes/OptionCheckList.h"

TOptionCheckList::TOptionCheckList(const QStringList& iCaptions, QWidget* iParent) : QListWidget(iParent) {
    for (const QString& caption : iCaptions) {
        auto* item = new QListWidgetItem(caption, this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!fShowing && fOnChange)
            fOnChange(Checked());
    });
}

void TOptionCheckList::Show(TSetBits iChecked) {
    // setCheckState emits itemChanged for a row that changes; without the flag the callback would
    // receive half-updated sets.
    fShowing = true;
    // For example, 5 (binary 101) ticks rows 0 and 2.
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState((iChecked >> i) & 1 ? Qt::Checked : Qt::Unchecked);
    fShowing = false;
}

TSetBits TOptionCheckList::Checked() const {
    TSetBits bits = 0;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            bits |= TSetBits(1) << i;
    return bits;
}
