/*
 * Extends the database tab with a checklist of playlist options and a script path that can be
 * typed or picked in a file dialog. The checklist is tied to the option enumeration by position:
 * row i stands for the enumeration value i in both DoLoad and DoSave. Picking a script changes
 * just the edit field; the action receives the path with everything else in DoSave.
 */
#include "GUI/Settings/Actions/DatabasePlaylistActionConfigForm.h"

#include "Classes/FileData/FileFilters.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Settings/Actions/EditActionListForm.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Throws for an object of another kind, so the result is never null.
std::shared_ptr<IDatabasePlaylistAction> PlaylistActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IDatabasePlaylistAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TDatabasePlaylistActionConfigForm::TDatabasePlaylistActionConfigForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     void* iData, IInterfacePtr iObject)
    : TDatabaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The cast is unchecked and relies on the base constructor, which gives this tab a vertical
    // box layout ending in a stretch.
    auto* layout = static_cast<QVBoxLayout*>(tsDatabase->layout());
    // Above the stretch that closes the tab.
    const int at = layout->count() - 1;
    auto* gbOptions = new QGroupBox(Translate("Playlist Options"), tsDatabase);
    clbDatabasePlaylistOptions = new QListWidget(gbOptions);
    clbDatabasePlaylistOptions->setObjectName(QStringLiteral("clbDatabasePlaylistOptions"));
    (new QVBoxLayout(gbOptions))->addWidget(clbDatabasePlaylistOptions);
    // With the two groups of the base and the stretch, the count is 3 and the position 2. The
    // options go there and the script group after them at 3, which leaves the stretch last at 4.
    layout->insertWidget(at, gbOptions, 1);
    auto* gbScript = new QGroupBox(Translate("Postprocessing Script"), tsDatabase);
    auto* scriptLayout = new QHBoxLayout(gbScript);
    edPostprocessingScript = new QLineEdit(gbScript);
    edPostprocessingScript->setObjectName(QStringLiteral("edPostprocessingScript"));
    btnSelectPostprocessingScript = new QPushButton(QStringLiteral("..."), gbScript);
    btnSelectPostprocessingScript->setObjectName(QStringLiteral("btnSelectPostprocessingScript"));
    btnSelectPostprocessingScript->setFixedWidth(28);
    scriptLayout->addWidget(edPostprocessingScript);
    scriptLayout->addWidget(btnSelectPostprocessingScript);
    layout->insertWidget(at + 1, gbScript);
    // The options take the height that the closing stretch held.
    layout->setStretch(layout->count() - 1, 0);
    // Created once and used again for each click; the name filters and the starting file are set
    // when it is opened.
    odPostprocessingScript = NewFileDialog(this, "odPostprocessingScript");
    // The dialog picks one script that already exists; it does not accept a new name.
    odPostprocessingScript->setAcceptMode(QFileDialog::AcceptOpen);
    odPostprocessingScript->setFileMode(QFileDialog::ExistingFile);
    odPostprocessingScript->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Writable);
    connect(btnSelectPostprocessingScript, &QPushButton::clicked, this, [this] { SelectScriptClicked(); });
}

int TDatabasePlaylistActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    // Ranks above the 2 of the general database dialog, which supports these actions as well if
    // their interface derives from its own.
    return std::dynamic_pointer_cast<IDatabasePlaylistAction>(iObject) ? 3 : 0;
}

void TDatabasePlaylistActionConfigForm::DoLoad() {
    TDatabaseActionConfigForm::DoLoad();
    const auto action = PlaylistActionOf(fObject);
    // The rows are created on the first load and kept afterwards; later loads just set the check
    // marks. Giving the list widget to the item's constructor appends the item and hands over its
    // ownership.
    if (clbDatabasePlaylistOptions->count() == 0)
        for (int i = 0; i < EnumCount<TPlaylistActionOption>(); ++i) {
            auto* item = new QListWidgetItem(
                TEnum<TPlaylistActionOption>::ToCaption(static_cast<TPlaylistActionOption>(i)),
                clbDatabasePlaylistOptions);
            // Lets the user toggle the check box; the state itself is set in the loop below, for
            // new and existing rows alike.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    const TPlaylistActionOptions options = action->GetPlaylistOptions();
    // Sets every row, unchecked ones included, so no mark from an earlier load remains. The rows
    // must stay in enumeration order: sorting the list would attach the marks to the wrong
    // options.
    for (int i = 0; i < clbDatabasePlaylistOptions->count(); ++i)
        clbDatabasePlaylistOptions->item(i)->setCheckState(
            options.Contains(static_cast<TPlaylistActionOption>(i)) ? Qt::Checked : Qt::Unchecked);
    edPostprocessingScript->setText(action->GetPostprocessingScript());
}

void TDatabasePlaylistActionConfigForm::DoSave() {
    TDatabaseActionConfigForm::DoSave();
    const auto action = PlaylistActionOf(fObject);
    // Starts from an empty set and includes the checked rows, so clearing a mark removes the
    // option from the action.
    TPlaylistActionOptions options;
    for (int i = 0; i < clbDatabasePlaylistOptions->count(); ++i)
        if (clbDatabasePlaylistOptions->item(i)->checkState() == Qt::Checked)
            options.Include(static_cast<TPlaylistActionOption>(i));
    action->SetPlaylistOptions(options);
    action->SetPostprocessingScript(edPostprocessingScript->text());
}

void TDatabasePlaylistActionConfigForm::SelectScriptClicked() {
    odPostprocessingScript->setNameFilters(NameFiltersOf(ScriptFileFilter()));
    const QString current = edPostprocessingScript->text();
    // Opens the dialog at the script already entered. A relative path is resolved against the
    // current directory by absolutePath. An empty field leaves the dialog's directory and
    // selection alone.
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        odPostprocessingScript->setDirectory(info.absolutePath());
        odPostprocessingScript->selectFile(info.fileName());
    }
    // Cancelling keeps the text as it was. The dialog returns paths with forward slashes, which
    // are turned into the platform's form for display: on Windows "C:/Scripts/a.txt" becomes
    // "C:\Scripts\a.txt".
    if (odPostprocessingScript->exec() == QDialog::Accepted &&
        !odPostprocessingScript->selectedFiles().isEmpty())
        edPostprocessingScript->setText(
            QDir::toNativeSeparators(odPostprocessingScript->selectedFiles().first()));
}
