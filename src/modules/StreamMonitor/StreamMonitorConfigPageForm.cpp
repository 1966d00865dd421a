/*
 * Puts the stream list and the action lists on two tabs and writes both back on a permanent save.
 * The embedded forms work directly on the lists of the module found at construction, so
 * SavePermanently reads the same objects again and copies nothing from the widgets. One action
 * form serves both action lists: the tab bar above it selects which one it edits.
 */
#include "modules/StreamMonitor/StreamMonitorConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/StreamMonitor/EditMonitoredStreamsForm.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

QString TStreamMonitorConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Stream Monitor")});
}

TStreamMonitorConfigPageForm::TStreamMonitorConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fSMModule(FindModule<IStreamMonitorModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsStreams = new QWidget(pcMain);
    auto* streams = new QVBoxLayout(tsStreams);
    fStreamsEditForm = CreateInstanceForm<TEditMonitoredStreamsForm>(tsStreams, fInstance, fRuntime);
    // Qt::Widget turns the form from a window of its own into a child of the tab. Changing the
    // window flags can hide a widget, hence the show() further down.
    fStreamsEditForm->setWindowFlags(Qt::Widget);
    streams->addWidget(fStreamsEditForm);
    fStreamsEditForm->SetList(fSMModule->GetStreams());
    fStreamsEditForm->show();
    pcMain->addTab(tsStreams, Translate("Streams"));

    auto* tsActions = new QWidget(pcMain);
    auto* actions = new QVBoxLayout(tsActions);
    tcActions = new QTabBar(tsActions);
    tcActions->setObjectName(QStringLiteral("tcActions"));
    // The captions are added in the order of the enum, because bind turns a tab's index straight
    // into a TStreamMonitorActionList.
    for (const QString& caption : Captions<TStreamMonitorActionList>())
        tcActions->addTab(caption);
    actions->addWidget(tcActions);
    fActionsEditForm = CreateInstanceForm<TEditActionListForm>(tsActions, fInstance);
    fActionsEditForm->setWindowFlags(Qt::Widget);
    actions->addWidget(fActionsEditForm, 1);
    fActionsEditForm->show();
    pcMain->addTab(tsActions, Translate("Actions"));
    // QTabBar reports -1 when no tab is current; the range check keeps that from becoming an enum
    // value.
    const auto bind = [this](int iTab) {
        if (iTab >= 0 && iTab < EnumCount<TStreamMonitorActionList>())
            fActionsEditForm->SetActionList(fSMModule->GetActionList(TStreamMonitorActionList(iTab)));
    };
    // The first tab became current while the tabs were being added, before the connection below
    // exists, so its list is set by hand.
    bind(0);
    connect(tcActions, &QTabBar::currentChanged, this, bind);
}

TStreamMonitorConfigPageForm::~TStreamMonitorConfigPageForm() {
    FormDestroy();
}

void TStreamMonitorConfigPageForm::SavePermanently() {
    TBaseConfigPageForm::SavePermanently();
    const IMonitoredStreamListPtr streams = fSMModule->GetStreams();
    // Category and section prefix have to equal those the module reads in Initialize, or the
    // streams are not found at the next start.
    fInstance->GetConfig()->WriteMultiSectionValues(QStringLiteral("StreamMonitor"),
                                                    streams->GetSectionPrefix(), streams->GetConfig());
    for (int i = 0; i < EnumCount<TStreamMonitorActionList>(); ++i) {
        const auto type = TStreamMonitorActionList(i);
        // The module has no action lists before its Initialize and after its Finalize; an empty
        // pointer is skipped.
        if (const IActionListPtr list = fSMModule->GetActionList(type))
            list->SaveToFile(TStreamMonitorModule::ActionListFilename(fInstance, type));
    }
}
