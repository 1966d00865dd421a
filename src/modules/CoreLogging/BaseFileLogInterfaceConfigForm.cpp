/*
 * Builds the page on which the user types or picks the log file and chooses whether each entry
 * overwrites it. The constructor makes the controls and a single file dialog; each click on the
 * button fills that dialog from the edit field and writes the choice back.
 */
#include "modules/CoreLogging/BaseFileLogInterfaceConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBaseFileLogInterfaceConfigForm::TBaseFileLogInterfaceConfigForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 void* iData, IInterfacePtr iObject)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    fGeneralLayout = AddGeneralPage(Translate("General"));
    auto* gbFilename = new QGroupBox(Translate("Filename"));
    auto* row = new QHBoxLayout(gbFilename);
    edFilename = new QLineEdit(gbFilename);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    row->addWidget(edFilename, 1);
    btnFilename = new QPushButton(QStringLiteral("..."), gbFilename);
    btnFilename->setObjectName(QStringLiteral("btnFilename"));
    btnFilename->setFixedWidth(28);
    row->addWidget(btnFilename);
    fGeneralLayout->addWidget(gbFilename);
    cbOverwrite = new QCheckBox(Translate("Overwrite this file each time a log entry is written"));
    cbOverwrite->setObjectName(QStringLiteral("cbOverwrite"));
    fGeneralLayout->addWidget(cbOverwrite);
    fGeneralLayout->addStretch(1);

    odFilename = NewFileDialog(this, "odFilename", Translate("Select File"));
    odFilename->setNameFilter(Translate("All Files") + QStringLiteral(" (*)"));
    // The file may hold %-variables and need not exist yet.
    odFilename->setFileMode(QFileDialog::AnyFile);
    connect(btnFilename, &QPushButton::clicked, this, [this] { BrowseClicked(); });
}

// A path already entered is split for the dialog: "/logs/a.txt" opens "/logs" with "a.txt"
// selected. A relative path is resolved against the current directory, and an empty field leaves
// the dialog's folder as it was.
void TBaseFileLogInterfaceConfigForm::BrowseClicked() {
    const QString current = edFilename->text();
    if (!current.isEmpty()) {
        const QFileInfo file(current);
        odFilename->setDirectory(file.absolutePath());
        odFilename->selectFile(file.fileName());
    }
    // Cancelling keeps the text as it is. The test for an empty selection is needed because
    // first() requires an element.
    if (odFilename->exec() == QDialog::Accepted && !odFilename->selectedFiles().isEmpty())
        edFilename->setText(odFilename->selectedFiles().first());
}
