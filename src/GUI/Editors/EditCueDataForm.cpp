/*
 * Builds a list page for cue data and adds a CUE sheet import to its toolbar. The toolbar button
 * and its menu entry both end in ImportCueSheetClicked, which asks for a file and hands it to
 * ImportCueSheet. The sheet is read into a separate TCueData first and only then merged into the
 * list that GetCueData returns. Without cue data the import actions are disabled and both import
 * methods return without effect.
 */
#include "GUI/Editors/EditCueDataForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Editors/CueDataTreeView.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "Playlist/Cues/AddableCueDataItem.h"
#include "Playlist/Cues/CueData.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

TEditCueDataForm::TEditCueDataForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseListConfigPageForm(iOwner, iInstance, iRuntime) {
    fAddClasses = fInstance->GetFactory().GetClasses<IAddableCueDataItem>();
    fTreeView = new TCueDataTreeView(this, fInstance);
    acConfigure->setText(Translate("Edit"));
    tbToolbar->addSeparator();
    mnuCueDataImport = new QMenu(this);
    mnuCueDataImport->setObjectName(QStringLiteral("mnuCueDataImport"));
    miCueDataImportCueSheet = mnuCueDataImport->addAction(Translate("Cue Sheet..."));
    miCueDataImportCueSheet->setObjectName(QStringLiteral("miCueDataImportCueSheet"));
    mnuCueDataImport->setDefaultAction(miCueDataImportCueSheet);
    acImport = new QAction(StoreIcon("nuvola__16x16__actions__fileopen"), Translate("Import..."), this);
    acImport->setObjectName(QStringLiteral("tbImport"));
    // A tool button would show the caption without its dots.
    acImport->setIconText(acImport->text());
    auto* importButton = new QToolButton(tbToolbar);
    importButton->setObjectName(QStringLiteral("tbImportButton"));
    importButton->setDefaultAction(acImport);
    importButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    importButton->setMenu(mnuCueDataImport);
    // In this mode a click on the button itself triggers acImport, while the arrow beside it opens
    // mnuCueDataImport.
    importButton->setPopupMode(QToolButton::MenuButtonPopup);
    tbToolbar->addWidget(importButton);
    odCueDataImportCueSheet = NewFileDialog(this, "odCueDataImportCueSheet");
    odCueDataImportCueSheet->setFileMode(QFileDialog::ExistingFile);
    odCueDataImportCueSheet->setNameFilters({Translate("Cue Sheet") + QStringLiteral(" (*.cue)"),
                                             Translate("All Files") + QStringLiteral(" (*)")});
    odCueDataImportCueSheet->setDefaultSuffix(QStringLiteral("cue"));
    connect(acImport, &QAction::triggered, this, [this] { ImportCueSheetClicked(); });
    connect(miCueDataImportCueSheet, &QAction::triggered, this, [this] { ImportCueSheetClicked(); });
}

// The static cast holds only as long as fTreeView is the TCueDataTreeView that the constructor
// stores there.
TCueDataTreeView* TEditCueDataForm::GetCueDataTreeView() const {
    return static_cast<TCueDataTreeView*>(fTreeView);
}

// Null when the page has no list or its list is not cue data, so callers must test the result.
ICueDataPtr TEditCueDataForm::GetCueData() const {
    return std::dynamic_pointer_cast<ICueData>(GetList());
}

void TEditCueDataForm::UpdateActions() {
    TBaseListConfigPageForm::UpdateActions();
    acImport->setEnabled(!fReadOnly && GetCueData());
    // Copied from acImport so that the button and the menu entry cannot disagree.
    miCueDataImportCueSheet->setEnabled(acImport->isEnabled());
}

void TEditCueDataForm::ImportCueSheetClicked() {
    if (!GetCueData())
        return;
    odCueDataImportCueSheet->setDirectory(
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddImportCueSheet, QString()));
    if (odCueDataImportCueSheet->exec() != QDialog::Accepted ||
        odCueDataImportCueSheet->selectedFiles().isEmpty())
        return;
    try {
        ImportCueSheet(odCueDataImportCueSheet->selectedFiles().first());
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TEditCueDataForm::ImportCueSheet(const QString& iFilename) {
    const ICueDataPtr target = GetCueData();
    if (!target)
        return;
    const auto imported = CreateObject<TCueData>(fInstance, false);
    // Reading comes before the target is touched: an exception from here leaves the shown list
    // unchanged.
    imported->LoadFromCueSheet(iFilename);
    // Held until the function returns, on whichever path, so the deletions and additions below
    // share one update.
    TUpdateObject::TUpdateLocker lock(*target);
    bool hasTracks = false;
    for (int i = 0; i < target->GetCount() && !hasTracks; ++i)
        hasTracks = bool(std::dynamic_pointer_cast<ITrackCueDataItem>(target->GetItem(i)));
    if (hasTracks) {
        // The answer is compared as an index into the captions: 0 replaces, 1 keeps the old tracks
        // and goes on to the appending, 2 leaves before anything is changed.
        const int answer = MessageDlgEx(Translate("Replace existing track markers?"),
                                        TMsgDlgType::mtConfirmation, Translate("Confirmation"), 2, 0,
                                        {Translate("Yes"), Translate("No"), Translate("Cancel")});
        if (answer == 2)
            return;
        // Runs from the end because a deletion shifts the later items down. With tracks at 1 and
        // 2, deleting 1 first would move the other to 1, and an upward loop would step past it.
        // Markers of other kinds stay.
        if (answer == 0)
            for (int i = target->GetCount() - 1; i >= 0; --i)
                if (std::dynamic_pointer_cast<ITrackCueDataItem>(target->GetItem(i)))
                    target->Delete(i);
    }
    for (int i = 0; i < imported->GetCount(); ++i)
        target->Add(imported->GetItem(i));
}
