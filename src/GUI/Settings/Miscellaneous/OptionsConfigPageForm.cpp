/*
 * Shows the global options as a list with check marks and moves them between the list, the running
 * instance and the configuration. Save passes the checked options to the instance, and
 * SavePermanently writes the instance's options, so Save must come first for an edit to be stored.
 */
#include "GUI/Settings/Miscellaneous/OptionsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

QString TOptionsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Options")});
}

TOptionsConfigPageForm::TOptionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    auto* tab = new QWidget(pages);
    auto* inner = new QVBoxLayout(tab);
    clbOptions = new QListWidget(tab);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    inner->addWidget(clbOptions);
    pages->addTab(tab, Translate("Misc. Options"));
    layout->addWidget(pages, 1);

    QStringList captions;
    // The captions are collected in the order of the enum, so that row and option match when the
    // list is filled and when it is read.
    for (int i = 0; i < EnumCount<TGlobalOption>(); ++i)
        captions << Translate(TEnum<TGlobalOption>::ToCaption(TGlobalOption(i)));
    // What the instance runs with, which may differ from the store after an Apply.
    FillCheckList(clbOptions, captions, fInstance->GetOptions());
}

void TOptionsConfigPageForm::Save() {
    // The set is built anew from the check marks and replaces the instance's options as a whole;
    // it is not merged with them.
    fInstance->SetOptions(CheckedSet<TGlobalOption>(clbOptions));
}

void TOptionsConfigPageForm::SavePermanently() {
    WriteOnOffSet(*fInstance->GetConfig(), cMainCategory, cGlobalOptionsSection, fInstance->GetOptions());
}
