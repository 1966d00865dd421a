#include "GUI/Controls/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& iTitle, QWidget* iParent)
    : QGroupBox(iTitle, iParent), fGroup(new QButtonGroup(this)) {
    new QVBoxLayout(this);
}

void TRadioGroup::SetItems(const QStringList& iItems) {
    for (QRadioButton* button : fButtons)
        delete button;
    fButtons.clear();
    for (int i = 0; i < iItems.size(); ++i) {
        auto* button = new QRadioButton(iItems[i], this);
        fGroup->addButton(button, i);
        layout()->addWidget(button);
        fButtons.push_back(button);
    }
}

int TRadioGroup::GetItemIndex() const {
    return fGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int iIndex) {
    if (iIndex >= 0 && iIndex < GetCount()) {
        fButtons[std::size_t(iIndex)]->setChecked(true);
        return;
    }
    // A group that keeps one button checked cannot clear it.
    fGroup->setExclusive(false);
    for (QRadioButton* button : fButtons)
        button->setChecked(false);
    fGroup->setExclusive(true);
}
