/*
 * Stacks a text label and a level meter in one fixed-height panel and flips between them as a
 * level source comes and goes. A timer calls the page's update, from which ShowMeter can be handed
 * the current source or none.
 */
#include "GUI/Controls/PeakmeterPanel.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace {

// How often an open page looks whether its devices' meters came or went.
constexpr int cMeterCheckInterval = 500;

} // namespace

TPeakmeter* AddPeakmeterPanel(QWidget* iParent, QVBoxLayout* iLayout, const IInstanceDataPtr& iInstance,
                              const QString& iName, const QString& iText) {
    auto* panel = new QWidget(iParent);
    panel->setObjectName(iName);
    panel->setFixedHeight(32);
    auto* stack = new QStackedLayout(panel);
    auto* label = new QLabel(iText, panel);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    stack->addWidget(label);
    auto* meter = new TPeakmeter(panel, iInstance);
    meter->SetOrientation(TPeakmeterOrientation::poHorizontal);
    stack->addWidget(meter);
    stack->setCurrentWidget(label);
    iLayout->addWidget(panel);
    return meter;
}

void ShowMeter(TPeakmeter* iMeter, const ILevelInfoPtr& iInfo) {
    if (iMeter->GetLevelInfo() != iInfo)
        iMeter->SetLevelInfo(iInfo);
    // Relies on the meter staying a child of its panel, whose stack holds the label at index 0 and
    // the meter at 1.
    auto* stack = static_cast<QStackedLayout*>(iMeter->parentWidget()->layout());
    stack->setCurrentIndex(iInfo ? 1 : 0);
}

// The first call comes after 500 ms, not at once.
void StartMeterCheck(QObject* iOwner, std::function<void()> iUpdate) {
    auto* timer = new QTimer(iOwner);
    timer->setInterval(cMeterCheckInterval);
    QObject::connect(timer, &QTimer::timeout, iOwner, std::move(iUpdate));
    timer->start();
}
