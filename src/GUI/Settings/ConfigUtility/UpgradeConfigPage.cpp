/*
 * Offers a choice of another installation's data folder and copies its configuration files into
 * the instance's root folder. The version list and the folder chooser both end in the source
 * field, and Import takes its source from that field alone. Import asks for confirmation, builds a
 * copy list, reports refused files, makes the configuration store release its files and then
 * copies entry by entry under a progress window. PageShown fills the version list on its first
 * call, so constructing the page starts no search.
 */
#include "GUI/Settings/ConfigUtility/UpgradeConfigPage.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/Settings/ConfigUtility/InstallationImport.h"
#include "GUI/Settings/Window/FolderChooser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each "%s" in turn by the next value; a value is never read as a place of its own.
QString FillFormat(const QString& iFormat, const QStringList& iValues) {
    // The format is cut before a value goes in, so a folder name that contains "%s" stays as it
    // is. "Error copying %s to %s: %s" gives four parts, the last one empty, with three gaps for
    // three values. A missing value leaves its gap empty, because value() returns an empty string
    // beyond the end, and surplus values are ignored.
    const QStringList parts = iFormat.split(QStringLiteral("%s"));
    QString result = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i)
        result += iValues.value(i - 1) + parts[i];
    return result;
}

// iText must arrive translated, while iTitle is the untranslated literal and is translated here.
void ShowMessage(const QString& iText, TMsgDlgType iType, const char* iTitle) {
    MessageDlgEx(iText, iType, Translate(iTitle), 0, 0, {Translate("OK")});
}

} // namespace

TUpgradeConfigPage::TUpgradeConfigPage(QWidget* iParent, const IInstanceDataPtr& iInstance,
                                       QString iCommonDataFolder)
    : QWidget(iParent), fInstance(iInstance), fCommonDataFolder(std::move(iCommonDataFolder)),
      fChooseFolder(ChooseFolder) {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(
        Translate("If you have an older version of the software installed, you can import the existing "
                  "configuration into this new version. Please select the source version from the list "
                  "below, or click the button to manually choose a source configuration folder."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    lvVersions = new QTreeWidget(this);
    lvVersions->setObjectName(QStringLiteral("lvVersions"));
    lvVersions->setHeaderLabels({Translate("Version"), Translate("Data Folder")});
    lvVersions->setRootIsDecorated(false);
    lvVersions->setSelectionMode(QAbstractItemView::SingleSelection);
    lvVersions->header()->setStretchLastSection(true);
    layout->addWidget(lvVersions, 1);

    auto* sourceRow = new QHBoxLayout();
    auto* sourceLabel = new QLabel(Translate("Upgrade source:"), this);
    edSource = new QLineEdit(this);
    edSource->setObjectName(QStringLiteral("edSource"));
    sourceLabel->setBuddy(edSource);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(btnBrowse->text()) * 3);
    sourceRow->addWidget(sourceLabel);
    sourceRow->addWidget(edSource, 1);
    sourceRow->addWidget(btnBrowse);
    layout->addLayout(sourceRow);

    auto* importRow = new QHBoxLayout();
    btnImport = new QPushButton(Translate("Import configuration"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    // The source field starts empty, and textChanged is not emitted until its text changes, so the
    // button needs its disabled state set here.
    btnImport->setEnabled(false);
    importRow->addStretch(1);
    importRow->addWidget(btnImport);
    layout->addLayout(importRow);

    connect(lvVersions, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = lvVersions->selectedItems();
        // Column 1 holds the data folder, as FillVersions lays out the rows. When the selection is
        // cleared, the field keeps its text, so a typed path is not lost.
        if (!selected.isEmpty())
            edSource->setText(selected.first()->text(1));
    });
    // Typed text, a selected version and a chosen folder all change this field, so one connection
    // keeps the button right for the three of them.
    connect(edSource, &QLineEdit::textChanged, this,
            [this](const QString& iText) { btnImport->setEnabled(!iText.isEmpty()); });
    connect(btnBrowse, &QPushButton::clicked, this, &TUpgradeConfigPage::Browse);
    connect(btnImport, &QPushButton::clicked, this, &TUpgradeConfigPage::Import);
}

void TUpgradeConfigPage::PageShown() {
    if (fVersionsFilled)
        return;
    // Without the flag, each further showing of the page would append the same installations
    // again, since FillVersions does not clear the list.
    fVersionsFilled = true;
    FillVersions();
}

void TUpgradeConfigPage::FillVersions() {
    for (const TInstallation& installation : FindInstallations(fCommonDataFolder, fInstance->GetRootFolder()))
        lvVersions->addTopLevelItem(new QTreeWidgetItem({installation.Version, installation.DataFolder}));
}

void TUpgradeConfigPage::Browse() {
    // The present text is the chooser's starting folder. An empty result means the user cancelled,
    // and the field then stays as it was.
    const QString folder = fChooseFolder(window(), Translate("Source folder"), edSource->text());
    if (!folder.isEmpty())
        edSource->setText(folder);
    btnImport->setEnabled(!edSource->text().isEmpty());
}

void TUpgradeConfigPage::Import() {
    const QString sourceText = edSource->text();
    if (!ConfirmDlg(FillFormat(Translate("Are you sure that you want to import the configuration from %s? "
                                         "This will overwrite the current configuration."),
                               {sourceText}),
                    false))
        return;
    // Entries are appended to both folders by plain string concatenation, as in the error text
    // below, so each folder has to end with a delimiter.
    const QString source = IncludeTrailingDelimiter(sourceText);
    const QString target = IncludeTrailingDelimiter(fInstance->GetRootFolder());
    // An entry is a path relative to both folders: the same string names the file to read under
    // source and the file to write under target.
    const TImportCopyList copyList = BuildImportCopyList(source, target);

    // The other installation is not trusted: what would leave its folder or ours is named
    // to the operator and in the system log, and not copied.
    if (!copyList.Refused.isEmpty()) {
        // Refusals do not end the import. Each one gets its own log line, the message lists them
        // together, and the accepted entries are still copied.
        for (const QString& refusal : copyList.Refused)
            fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning, refusal);
        ShowMessage(Translate("Some files are not imported, because they lead outside the source or the "
                              "target folder:") +
                        QStringLiteral("\n\n") + copyList.Refused.join(u'\n'),
                    TMsgDlgType::mtWarning, "Warning");
    }
    // Tested after the refusals, so a source whose files were all refused brings up the warning
    // first and then this message.
    if (copyList.Entries.isEmpty()) {
        ShowMessage(Translate("Did not find any configuration files in the source folder."),
                    TMsgDlgType::mtInformation, "Information");
        return;
    }

    // The store would otherwise write its cached files over the imported ones later.
    try {
        // This has to come before the first copy. If it fails, the import ends here with nothing
        // copied.
        fInstance->GetConfig()->ReleaseAllFiles();
    } catch (const Exception& e) {
        ShowMessage(e.Message(), TMsgDlgType::mtError, "Error");
        return;
    }

    bool aborted = false;
    {
        // The enclosing block drops this reference to the progress window before the closing
        // message is shown.
        const auto progress = std::make_shared<TProgressFormWrapper>(fInstance, Translate("Copying files..."),
                                                                     copyList.Entries.size(), true);
        progress->StartProgress();
        for (const QString& entry : copyList.Entries) {
            // Cancel in the progress window ends the import as Abort does.
            if (progress->WasCanceled()) {
                aborted = true;
                break;
            }
            progress->SetCurrentItem(entry);
            // One pass is one attempt at the same entry. Success, skip and abort leave the loop,
            // and only retry goes round again.
            for (;;) {
                try {
                    CopyImportedFile(source, target, entry);
                    break;
                } catch (const Exception& e) {
                    const TSkipRetryAbort answer =
                        progress->SkipRetryAbort(FillFormat(Translate("Error copying %s to %s: %s"),
                                                            {source + entry, target + entry, e.Message()}));
                    if (answer == TSkipRetryAbort::srtRetry)
                        continue;
                    // After a skip this is false, so the entry still counts as a step below and
                    // the next one follows.
                    aborted = answer == TSkipRetryAbort::srtAbort;
                    break;
                }
            }
            // The break inside the attempt loop leaves only that loop, so an abort needs this
            // second one to stop the remaining entries.
            if (aborted)
                break;
            progress->StepIt();
        }
        // Cancel and abort leave the loop by break and not by return, so they also pass through
        // here.
        progress->StopProgress();
    }
    // Files copied before the abort stay in the target. The success message and Imported are left
    // out, so the host is not told to end the run.
    if (aborted)
        return;
    ShowMessage(Translate("Configuration files have been imported successfully. Please restart this "
                          "application in order to review the new configuration."),
                TMsgDlgType::mtInformation, "Information");
    Q_EMIT Imported();
}
