#include "modules/StreamMonitor/StreamMonitorToolWindowForm.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "modules/StreamMonitor/MonitoredStreamListTreeView.h"
#include "modules/StreamMonitor/StreamMonitorConfigPageForm.h"

#include <QHeaderView>
#include <QVBoxLayout>

TStreamMonitorToolWindowForm::TStreamMonitorToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), fSMModule(FindModule<IStreamMonitorModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    fTreeView = new TMonitoredStreamListTreeView(MainPanel(), true, fInstance);
    fTreeView->setObjectName(QStringLiteral("fTreeView"));
    fTreeView->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    fTreeView->setColumnWidth(0, 100);
    layout->addWidget(fTreeView);
    connect(fTreeView, &QAbstractItemView::doubleClicked, this,
            [this] { RunControlPanel(InterfaceID<IStreamMonitorConfigPage>()); });
    fTreeView->SetList(fSMModule->GetStreams());
}

TStreamMonitorToolWindowForm::~TStreamMonitorToolWindowForm() {
    fTreeView->SetList(nullptr);
}
