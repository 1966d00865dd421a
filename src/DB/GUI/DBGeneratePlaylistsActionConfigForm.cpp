/*
 * Adds a group of three options to the database page of the base dialog: the number of hours, the
 * current hour and overwriting. The constructor only builds the controls; DoLoad copies the
 * action's values into them and DoSave copies them back, each after the base class has handled its
 * own part. The action is reached through a cast of fObject that throws on an object of another
 * kind.
 */
#include "DB/GUI/DBGeneratePlaylistsActionConfigForm.h"

#include "DB/Actions/DBGeneratePlaylistsAction.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Throws instead of returning null, so DoLoad and DoSave can use the result without a test.
std::shared_ptr<IDBGeneratePlaylistsAction> GenerateActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IDBGeneratePlaylistsAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TDBGeneratePlaylistsActionConfigForm::TDBGeneratePlaylistsActionConfigForm(QWidget* iOwner,
                                                                           const IInstanceDataPtr& iInstance,
                                                                           void* iData, IInterfacePtr iObject)
    : TBaseDBActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The page is found through its widget, not by a fixed index, so its position among the tabs
    // does not matter.
    GetPages()->setTabText(GetPages()->indexOf(tsDatabase), Translate("General"));
    // Relies on the base class having given the page a QVBoxLayout; the cast does not check it, so
    // another kind of layout there would break the insertion below.
    auto* layout = static_cast<QVBoxLayout*>(tsDatabase->layout());
    auto* gbOptions = new QGroupBox(Translate("Options"), tsDatabase);
    auto* options = new QVBoxLayout(gbOptions);
    options->addWidget(
        new QLabel(Translate("Number of hours to generate playlists for in advance:"), gbOptions));
    udHours = new QSpinBox(gbOptions);
    udHours->setObjectName(QStringLiteral("udHours"));
    // The box limits what it is given as well: an action set to 5000 hours shows as 3600, and 3600
    // is what DoSave then stores.
    udHours->setRange(0, 3600);
    udHours->setMaximumWidth(100);
    options->addWidget(udHours);
    cbIncludeCurrent = new QCheckBox(Translate("Include current hour"), gbOptions);
    cbIncludeCurrent->setObjectName(QStringLiteral("cbIncludeCurrent"));
    options->addWidget(cbIncludeCurrent);
    cbOverwrite = new QCheckBox(Translate("Overwrite existing playlists"), gbOptions);
    cbOverwrite->setObjectName(QStringLiteral("cbOverwrite"));
    options->addWidget(cbOverwrite);
    // Above the stretch that closes the tab.
    layout->insertWidget(layout->count() - 1, gbOptions);
}

// Returns 0 for a null object or one without the action's interface, since the cast yields null in
// both cases.
int TDBGeneratePlaylistsActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDBGeneratePlaylistsAction>(iObject) ? 3 : 0;
}

void TDBGeneratePlaylistsActionConfigForm::DoLoad() {
    TBaseDBActionConfigForm::DoLoad();
    const auto action = GenerateActionOf(fObject);
    udHours->setValue(action->GetHours());
    cbIncludeCurrent->setChecked(action->GetIncludeCurrent());
    cbOverwrite->setChecked(action->GetOverwrite());
}

void TDBGeneratePlaylistsActionConfigForm::DoSave() {
    TBaseDBActionConfigForm::DoSave();
    const auto action = GenerateActionOf(fObject);
    // A number typed and not yet taken by the box counts.
    udHours->interpretText();
    action->SetHours(udHours->value());
    action->SetIncludeCurrent(cbIncludeCurrent->isChecked());
    action->SetOverwrite(cbOverwrite->isChecked());
}
