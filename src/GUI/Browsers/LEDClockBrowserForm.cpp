/*
 * Fills a browser page edge to edge with one clock bound to the form's instance, made in
 * FormCreate rather than on construction.
 */
#include "GUI/Browsers/LEDClockBrowserForm.h"

#include "GUI/Controls/LEDClock.h"

#include <QVBoxLayout>

TLEDClockBrowserForm::~TLEDClockBrowserForm() {
    FormDestroy();
}

void TLEDClockBrowserForm::FormCreate() {
    TBaseBrowserForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fClock = new TLEDClock(this, fInstance);
    fClock->setObjectName(QStringLiteral("fClock"));
    layout->addWidget(fClock);
}
