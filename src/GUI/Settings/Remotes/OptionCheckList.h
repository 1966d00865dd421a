#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Routines/Translation.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <functional>

// The check list of a set's members, row n for the member of ordinal n: what the user ticks
// or clears is reported as the new set; showing a set reports nothing.
class TOptionCheckList : public QListWidget {
public:
    TOptionCheckList(const QStringList& iCaptions, QWidget* iParent);

    void SetOnChange(std::function<void(TSetBits)> iOnChange) { fOnChange = std::move(iOnChange); }
    void Show(TSetBits iChecked);
    TSetBits Checked() const;

private:
    std::function<void(TSetBits)> fOnChange;
    bool fShowing = false;
};

// The group "Options" of a player page, holding the check list of E's captions, added to ioLayout.
template <class E>
TOptionCheckList* AddOptionsGroup(QVBoxLayout* ioLayout, QWidget* iParent) {
    auto* group = new QGroupBox(Translate("Options"), iParent);
    auto* layout = new QVBoxLayout(group);
    QStringList captions;
    for (int i = 0; i < EnumCountOf(E{}); ++i)
        captions << Translate(TEnum<E>::ToCaption(E(i)));
    auto* list = new TOptionCheckList(captions, group);
    list->setObjectName(QStringLiteral("clbPlayerOptions"));
    layout->addWidget(list);
    ioLayout->addWidget(group);
    return list;
}
