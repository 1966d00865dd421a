/*
 * Edits the browser's option switches, the extra file extensions and the list of quick folders.
 * The constructor reads the three from the configuration into widgets, and the buttons then change
 * only the widgets. Nothing goes back to the configuration until SavePermanently writes the three
 * again.
 */
#include "GUI/Settings/GUI/BrowserConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/BrowserOption.h"
#include "GUI/Browsers/QuickFolders.h"
#include "GUI/Settings/Window/FolderChooser.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Category and section of the option switches. The extension list is kept elsewhere, under
// cMainCategory and cGlobalOptionsSection, so reading and writing it must both use that pair.
const QString cCategory = QStringLiteral("gui");
const QString cBrowserSection = QStringLiteral("Browser");
const QString cExtensionsKey = QStringLiteral("ExtraFileExtensions");

} // namespace

QString TBrowserConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("GUI"), QStringLiteral("Browser")});
}

TBrowserConfigPageForm::TBrowserConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fChooseFolder(&ChooseFolder) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbOptions = new QGroupBox(Translate("Browser Options"), pnlMain);
    auto* options = new QVBoxLayout(gbOptions);
    clbBrowserOptions = new QListWidget(gbOptions);
    clbBrowserOptions->setObjectName(QStringLiteral("clbBrowserOptions"));
    options->addWidget(clbBrowserOptions);
    layout->addWidget(gbOptions, 1);
    auto* gbExtensions = new QGroupBox(Translate("Additional File Extensions"), pnlMain);
    auto* extensions = new QVBoxLayout(gbExtensions);
    edExtraFileExtensions = new QLineEdit(gbExtensions);
    edExtraFileExtensions->setObjectName(QStringLiteral("edExtraFileExtensions"));
    extensions->addWidget(edExtraFileExtensions);
    layout->addWidget(gbExtensions);
    auto* gbFolders = new QGroupBox(Translate("Quick Folders"), pnlMain);
    auto* folders = new QHBoxLayout(gbFolders);
    lbHotDirs = new QListWidget(gbFolders);
    lbHotDirs->setObjectName(QStringLiteral("lbHotDirs"));
    // A few rows, so that the sixteen options fit without scrolling.
    lbHotDirs->setMaximumHeight(lbHotDirs->fontMetrics().height() * 4);
    folders->addWidget(lbHotDirs, 1);
    auto* buttons = new QVBoxLayout;
    btnAddHotDir = new QPushButton(Translate("Add..."), gbFolders);
    btnAddHotDir->setObjectName(QStringLiteral("btnAddHotDir"));
    btnRemoveHotDir = new QPushButton(Translate("Remove"), gbFolders);
    btnRemoveHotDir->setObjectName(QStringLiteral("btnRemoveHotDir"));
    buttons->addWidget(btnAddHotDir);
    buttons->addWidget(btnRemoveHotDir);
    buttons->addStretch(1);
    folders->addLayout(buttons);
    layout->addWidget(gbFolders);

    IConfiguration& config = *fInstance->GetConfig();
    QStringList captions;
    // Captions are added in the order of the enumeration's values, so row i stands for
    // TBrowserOption(i). Sorting or filtering the rows would break that link, which the saving
    // code relies on when it turns checked rows into a set.
    for (int i = 0; i < EnumCount<TBrowserOption>(); ++i)
        captions << Translate(TEnum<TBrowserOption>::ToCaption(TBrowserOption(i)));
    FillCheckList(clbBrowserOptions, captions, ReadBrowserOptions(fInstance));
    // The empty default leaves the field blank when no extensions have been stored.
    edExtraFileExtensions->setText(
        config.ReadString(cMainCategory, cGlobalOptionsSection, cExtensionsKey, QString()));
    lbHotDirs->addItems(ReadQuickFolders(config));
    // Selecting the first row gives Remove an item to act on at once. An empty list has no row to
    // select.
    if (lbHotDirs->count() > 0)
        lbHotDirs->setCurrentRow(0);

    connect(btnAddHotDir, &QPushButton::clicked, this, [this] {
        // The chooser is called through the member, so one set later by SetFolderChooser is used
        // here as well. Browsing starts at the user's desktop folder.
        const QString chosen = fChooseFolder(
            this, Translate("Add folder"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        if (chosen.isEmpty())
            return;
        // The new folder goes to the end and becomes the current row, so a Remove straight
        // afterwards takes it out again.
        lbHotDirs->addItem(chosen);
        lbHotDirs->setCurrentRow(lbHotDirs->count() - 1);
    });
    // Deleting a QListWidgetItem also takes it out of its list. With no current row, currentItem()
    // is null and the delete does nothing.
    connect(btnRemoveHotDir, &QPushButton::clicked, this, [this] { delete lbHotDirs->currentItem(); });
}

void TBrowserConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // The switches are written as a set of on and off values, taken from the check marks as they
    // stand now.
    WriteOnOffSet(config, cCategory, cBrowserSection, CheckedSet<TBrowserOption>(clbBrowserOptions));
    config.WriteString(cMainCategory, cGlobalOptionsSection, cExtensionsKey, edExtraFileExtensions->text());
    QStringList folders;
    // Folders are collected from top to bottom, so the order shown on the page is the order passed
    // on for saving.
    for (int i = 0; i < lbHotDirs->count(); ++i)
        folders << lbHotDirs->item(i)->text();
    WriteQuickFolders(config, folders);
}
