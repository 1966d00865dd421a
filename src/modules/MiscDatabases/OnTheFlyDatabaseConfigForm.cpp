/*
 * Builds the "Settings" page of the on-the-fly database's form and handles its folder button. The
 * constructor creates the controls on top of the tabs that the base form already has. No values
 * are copied here: the form links in the header pair the folder field and the two check boxes with
 * the properties Directory, Cached and AutoRescan.
 */
#include "modules/MiscDatabases/OnTheFlyDatabaseConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/FolderChooser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The base constructor has to run first because it supplies pcMain. fChooseFolder starts as the
// real dialog and is looked up at each click, so a replacement set later takes effect.
TOnTheFlyDatabaseConfigForm::TOnTheFlyDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iData, std::move(iObject)), fChooseFolder(&ChooseFolder) {
    auto* tsSettings = new QWidget(pcMain);
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    pcMain->insertTab(0, tsSettings, Translate("Settings"));
    // Qt keeps the former page current when a tab is inserted before it, so the new one is
    // selected explicitly.
    pcMain->setCurrentIndex(0);
    auto* settings = new QVBoxLayout(tsSettings);

    auto* gbFolder = new QGroupBox(Translate("Folder"), tsSettings);
    auto* folder = new QHBoxLayout(gbFolder);
    edDirectory = new QLineEdit(gbFolder);
    edDirectory->setObjectName(QStringLiteral("edDirectory"));
    folder->addWidget(edDirectory, 1);
    btnDirectory = new QPushButton(QStringLiteral("..."), gbFolder);
    btnDirectory->setObjectName(QStringLiteral("btnDirectory"));
    btnDirectory->setFixedWidth(28);
    folder->addWidget(btnDirectory);
    settings->addWidget(gbFolder);

    auto* gbOptions = new QGroupBox(Translate("Options"), tsSettings);
    auto* options = new QVBoxLayout(gbOptions);
    cbCached = new QCheckBox(Translate("Use cache file"), gbOptions);
    cbCached->setObjectName(QStringLiteral("cbCached"));
    cbAutoRescan = new QCheckBox(Translate("Automatically re-scan at startup"), gbOptions);
    cbAutoRescan->setObjectName(QStringLiteral("cbAutoRescan"));
    options->addWidget(cbCached);
    options->addWidget(cbAutoRescan);
    settings->addWidget(gbOptions);
    settings->addStretch();

    connect(btnDirectory, &QPushButton::clicked, this, [this] { btnDirectoryClick(); });
}

void TOnTheFlyDatabaseConfigForm::btnDirectoryClick() {
    const QString chosen = fChooseFolder(this, Translate("Select folder"), edDirectory->text());
    // A cancelled dialog returns an empty string, and the text already in the field then stays.
    if (!chosen.isEmpty())
        edDirectory->setText(chosen);
}
