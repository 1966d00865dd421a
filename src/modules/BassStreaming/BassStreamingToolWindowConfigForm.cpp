/*
 * Adds an Options tab to the base dialog and carries one set of options between its check list and
 * the tool window. LoadValues ticks the list from the window's current options, and SaveValues
 * hands the ticked set back. Both let the base class do its part first.
 */
#include "modules/BassStreaming/BassStreamingToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/BassStreaming/BassStreamingToolWindowForm.h"

#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TBassStreamingToolWindowConfigForm::TBassStreamingToolWindowConfigForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance,
                                                                       TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm) {
    auto* tsOptions = new QWidget(GetPages());
    tsOptions->setObjectName(QStringLiteral("tsOptions"));
    auto* layout = new QVBoxLayout(tsOptions);
    auto* gbOptions = new QGroupBox(Translate("Options"), tsOptions);
    clbOptions = OptionList<TStreamingToolWindowOption>(gbOptions, QStringLiteral("clbOptions"));
    (new QVBoxLayout(gbOptions))->addWidget(clbOptions);
    layout->addWidget(gbOptions);
    // Index 0 puts the tab ahead of the pages that already exist, and the dialog then opens on it.
    GetPages()->insertTab(0, tsOptions, Translate("Options"));
    GetPages()->setCurrentIndex(0);
}

int TBassStreamingToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TBassStreamingToolWindowForm::FormClass(), 2);
}

void TBassStreamingToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    if (const auto* window = dynamic_cast<TBassStreamingToolWindowForm*>(GetToolWindow())) {
        ShowOptions(clbOptions, window->GetOptions());
    }
}

void TBassStreamingToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    // SetOptions also lays out the buttons again and refreshes the status, so a save shows at
    // once. If the window is of another class, the cast gives null and the options are dropped.
    if (auto* window = dynamic_cast<TBassStreamingToolWindowForm*>(GetToolWindow())) {
        window->SetOptions(CheckedSet<TStreamingToolWindowOption>(clbOptions));
    }
}
