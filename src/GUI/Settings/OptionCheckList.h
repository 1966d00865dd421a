#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QListWidget>
#include <QStringList>

// A check list with one entry per member of an option set, in member order.
template <KeyedEnum T>
void FillCheckList(QListWidget* iList, const QStringList& iCaptions, TEnumSet<T> iChecked) {
    for (int i = 0; i < iCaptions.size(); ++i) {
        auto* item = new QListWidgetItem(iCaptions[i], iList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(iChecked.Contains(T(i)) ? Qt::Checked : Qt::Unchecked);
    }
}

// The members whose entries are ticked.
template <KeyedEnum T>
TEnumSet<T> CheckedSet(const QListWidget* iList) {
    TEnumSet<T> result;
    for (int i = 0; i < iList->count() && i < EnumCount<T>(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            result.Include(T(i));
    return result;
}
