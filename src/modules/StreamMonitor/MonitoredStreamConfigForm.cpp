/*
 * Builds the dialog for one stream in code and makes typed numbers count before they are saved.
 * The constructor creates the editors on a single tab and sets their ranges; the form links in the
 * header tie them to the stream's properties. DoSave then settles the spin boxes and leaves the
 * saving to the base class.
 */
#include "modules/StreamMonitor/MonitoredStreamConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

TMonitoredStreamConfigForm::TMonitoredStreamConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Stream"));
    // Every widget and layout here gets a Qt parent, directly or through the layout it is added
    // to, so none is deleted by hand.
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    pages->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pages);
    auto* tsGeneral = new QWidget(pages);
    auto* general = new QVBoxLayout(tsGeneral);
    auto* gbURL = new QGroupBox(Translate("Stream URL"), tsGeneral);
    edURL = new QLineEdit(gbURL);
    edURL->setObjectName(QStringLiteral("edURL"));
    (new QVBoxLayout(gbURL))->addWidget(edURL);
    general->addWidget(gbURL);
    auto* form = new QFormLayout;
    edDescription = new QLineEdit(tsGeneral);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    form->addRow(Translate("Description:"), edDescription);
    udPriority = new QSpinBox(tsGeneral);
    udPriority->setObjectName(QStringLiteral("udPriority"));
    udPriority->setRange(1, std::numeric_limits<int>::max());
    form->addRow(Translate("Priority:"), udPriority);
    auto* note =
        new QLabel(Translate("If more than one stream is available, only the one with the lowest priority "
                             "value will go on air. If two or more streams with the same priority are "
                             "available, all of them will go on air."),
                   tsGeneral);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    udCheckInterval = new QSpinBox(tsGeneral);
    udCheckInterval->setObjectName(QStringLiteral("udCheckInterval"));
    // QSpinBox clamps what it is given: a value of 90 set from code shows as 60, and 0 shows as 1.
    udCheckInterval->setRange(1, 60);
    form->addRow(Translate("Check interval (seconds):"), udCheckInterval);
    general->addLayout(form);
    general->addStretch(1);
    pages->addTab(tsGeneral, Translate("General"));
}

// Text still being edited has to become the spin box's value before the base class saves.
void TMonitoredStreamConfigForm::DoSave() {
    // Typed text that is no number leaves the value where it was.
    udPriority->interpretText();
    udCheckInterval->interpretText();
    TBaseConfigForm::DoSave();
}
