#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Routines/Translation.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

// The translated captions of T, in member order.
template <KeyedEnum T>
QStringList Captions() {
    QStringList captions;
    for (int i = 0; i < EnumCount<T>(); ++i)
        captions << Translate(TEnum<T>::ToCaption(T(i)));
    return captions;
}

// A check list with one entry per member of an option set, in member order.
template <KeyedEnum T>
void FillCheckList(QListWidget* iList, const QStringList& iCaptions, TEnumSet<T> iChecked) {
    for (int i = 0; i < iCaptions.size(); ++i) {
        auto* item = new QListWidgetItem(iCaptions[i], iList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(iChecked.Contains(T(i)) ? Qt::Checked : Qt::Unchecked);
    }
}

// A check list named iName of the captions of T, none ticked.
template <KeyedEnum T>
QListWidget* OptionList(QWidget* iParent, const QString& iName) {
    auto* list = new QListWidget(iParent);
    list->setObjectName(iName);
    FillCheckList(list, Captions<T>(), TEnumSet<T>());
    return list;
}

// Ticks the entries of the members of iSet on a list of all members of T. Showing a set is
// no change by the user, so the list tells nobody.
template <KeyedEnum T>
void ShowOptions(QListWidget* iList, TEnumSet<T> iSet) {
    const QSignalBlocker block(iList);
    for (int i = 0; i < EnumCount<T>(); ++i)
        iList->item(i)->setCheckState(iSet.Contains(T(i)) ? Qt::Checked : Qt::Unchecked);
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
