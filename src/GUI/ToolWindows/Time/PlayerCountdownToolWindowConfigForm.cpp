/*
 * Adds a page with the figure and its options in front of the pages of the time dialog. The
 * controls are filled from the enumerations in order, so a row number is the enum value, and
 * LoadValues and SaveValues convert by a plain cast. Both run the base's part first and then touch
 * the window only if it is a player countdown.
 */
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TPlayerCountdownToolWindowConfigForm::TPlayerCountdownToolWindowConfigForm(QWidget* iOwner,
                                                                           const IInstanceDataPtr& iInstance,
                                                                           TBaseToolWindowForm* iForm)
    : TBaseTimeToolWindowConfigForm(iOwner, iInstance, iForm) {
    // Replaces the general choice of patterns; 75 seconds read "01:15" in the first and "00:01:15"
    // in the third.
    SetTimeFormats({QStringLiteral("nn:ss"), QStringLiteral("nn:ss.zzz"), QStringLiteral("hh:nn:ss"),
                    QStringLiteral("ss")});
    auto* page = new QWidget(GetPages());
    GetPages()->insertTab(0, page, Translate("Countdown"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(page);
    auto* type = new QGroupBox(Translate("Countdown Type"), page);
    auto* typeLayout = new QVBoxLayout(type);
    cbCountdownType = new QComboBox(type);
    // Nothing may be sorted, left out or put in between here, or the index would no longer match
    // the enum value.
    for (int i = 0; i < EnumCount<TPlayerCountdownType>(); ++i)
        cbCountdownType->addItem(Translate(TEnum<TPlayerCountdownType>::ToCaption(TPlayerCountdownType(i))));
    typeLayout->addWidget(cbCountdownType);
    layout->addWidget(type);
    auto* options = new QGroupBox(Translate("Options"), page);
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = new QListWidget(options);
    for (int i = 0; i < EnumCount<TPlayerCountdownOption>(); ++i) {
        auto* item = new QListWidgetItem(
            Translate(TEnum<TPlayerCountdownOption>::ToCaption(TPlayerCountdownOption(i))), clbOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so one is set even before
        // LoadValues runs.
        item->setCheckState(Qt::Unchecked);
    }
    optionsLayout->addWidget(clbOptions);
    layout->addWidget(options);
    layout->addStretch();
}

int TPlayerCountdownToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    // One more than the 3 that the general time dialog gives for every time window.
    return SupportsToolWindowClass(iObject, TPlayerCountdownToolWindowForm::FormClass(), 4);
}

void TPlayerCountdownToolWindowConfigForm::LoadValues() {
    TBaseTimeToolWindowConfigForm::LoadValues();
    const auto* window = dynamic_cast<TPlayerCountdownToolWindowForm*>(GetToolWindow());
    // Without a matching window the controls stay as the constructor left them.
    if (!window)
        return;
    cbCountdownType->setCurrentIndex(int(window->GetCountdownType()));
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(
            window->GetCountdownOptions().Contains(TPlayerCountdownOption(i)) ? Qt::Checked : Qt::Unchecked);
}

void TPlayerCountdownToolWindowConfigForm::SaveValues() {
    TBaseTimeToolWindowConfigForm::SaveValues();
    auto* window = dynamic_cast<TPlayerCountdownToolWindowForm*>(GetToolWindow());
    if (!window)
        return;
    window->SetCountdownType(TPlayerCountdownType(cbCountdownType->currentIndex()));
    // Starts empty and takes in the checked rows, so an option that was unchecked drops out of the
    // window's set.
    TPlayerCountdownOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(TPlayerCountdownOption(i));
    window->SetCountdownOptions(options);
}
