#include "GUI/Controls/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

TUpDownButtons::TUpDownButtons(QWidget* iParent)
    : QWidget(iParent), fUp(new QToolButton(this)), fDown(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {fUp, fDown}) {
        button->setAutoRepeat(true);
        button->setFixedSize(18, 12);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    fUp->setArrowType(Qt::UpArrow);
    fDown->setArrowType(Qt::DownArrow);
    connect(fUp, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(fDown, &QToolButton::clicked, this, [this] { ClickDown(); });
}

void TUpDownButtons::ClickUp() {
    if (OnUp)
        OnUp();
}

void TUpDownButtons::ClickDown() {
    if (OnDown)
        OnDown();
}
