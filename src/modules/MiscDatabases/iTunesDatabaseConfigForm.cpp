/*
 * Builds the library database's settings page in code and keeps the pattern's preview label
 * current. The constructor creates the fields that the form links in the header name, so each of
 * them has to exist before anything is loaded. DoLoad lets the base class load first and then
 * refreshes the preview, and later edits of the pattern refresh it through a signal. The file
 * button writes its choice into the text field and nowhere else.
 */
#include "modules/MiscDatabases/iTunesDatabaseConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TiTunesDatabaseConfigForm::TiTunesDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* tsSettings = new QWidget(pcMain);
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    // Index 0 puts this page in front of the tabs pcMain already has, and selecting it makes the
    // dialog open here.
    pcMain->insertTab(0, tsSettings, Translate("Settings"));
    pcMain->setCurrentIndex(0);
    auto* settings = new QVBoxLayout(tsSettings);

    auto* gbFilename = new QGroupBox(Translate("iTunes Music Library.xml File"), tsSettings);
    auto* file = new QHBoxLayout(gbFilename);
    edFilename = new QLineEdit(gbFilename);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    file->addWidget(edFilename, 1);
    btnFilename = new QPushButton(QStringLiteral("..."), gbFilename);
    btnFilename->setObjectName(QStringLiteral("btnFilename"));
    btnFilename->setFixedWidth(28);
    file->addWidget(btnFilename);
    settings->addWidget(gbFilename);

    auto* gbSubst = new QGroupBox(Translate("Path Substitution"), tsSettings);
    auto* subst = new QFormLayout(gbSubst);
    edSubstPathFrom = new QLineEdit(gbSubst);
    edSubstPathFrom->setObjectName(QStringLiteral("edSubstPathFrom"));
    edSubstPathTo = new QLineEdit(gbSubst);
    edSubstPathTo->setObjectName(QStringLiteral("edSubstPathTo"));
    subst->addRow(Translate("Replace..."), edSubstPathFrom);
    subst->addRow(Translate("With..."), edSubstPathTo);
    settings->addWidget(gbSubst);

    auto* gbPattern = new QGroupBox(Translate("Hourly Playlist Pattern"), tsSettings);
    auto* pattern = new QFormLayout(gbPattern);
    edPlaylistPattern = new QLineEdit(gbPattern);
    edPlaylistPattern->setObjectName(QStringLiteral("edPlaylistPattern"));
    lblPreview = new QLabel(gbPattern);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    pattern->addRow(edPlaylistPattern);
    pattern->addRow(Translate("Resolves to:"), lblPreview);
    settings->addWidget(gbPattern);
    settings->addStretch();

    odFilename = NewFileDialog(this, "odFilename", Translate("Select File"));
    odFilename->setNameFilters({Translate("XML Files") + QStringLiteral(" (*.xml)"),
                                Translate("All Files") + QStringLiteral(" (*)")});
    odFilename->setFileMode(QFileDialog::ExistingFile);
    connect(btnFilename, &QPushButton::clicked, this, [this] { btnFilenameClick(); });
    // textChanged also fires when code sets the text, not just on typing, so a pattern filled in
    // by loading updates the label too.
    connect(edPlaylistPattern, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
}

void TiTunesDatabaseConfigForm::DoLoad() {
    TBaseDatabaseConfigForm::DoLoad();
    // Needed although the signal is connected: QLineEdit stays silent when the new text equals the
    // old one, so an empty pattern loaded into an empty field would leave the preview untouched.
    UpdatePreview();
}

void TiTunesDatabaseConfigForm::btnFilenameClick() {
    const QString current = edFilename->text();
    // For "/music/lib.xml" the dialog opens in "/music" with "lib.xml" selected. An empty field
    // leaves the dialog, which is reused for every click, as it was last.
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        odFilename->setDirectory(info.absolutePath());
        odFilename->selectFile(info.fileName());
    }
    if (odFilename->exec() == QDialog::Accepted && !odFilename->selectedFiles().isEmpty())
        edFilename->setText(odFilename->selectedFiles().first());
}

void TiTunesDatabaseConfigForm::UpdatePreview() {
    // Expands the text now in the field, saved or not, at the instance's own time from FakeNow.
    lblPreview->setText(
        ExpandVariables(edPlaylistPattern->text(), fInstance, nullptr, QString(), fInstance->FakeNow(), 0));
}
