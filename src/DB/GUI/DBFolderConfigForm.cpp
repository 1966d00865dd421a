/*
 * Edits four values of a folder's configuration: opener, closer, default storage and storage
 * subfolder. The constructor fetches the configuration and the list of storages from the database
 * and fills the fields from them; OK runs Save, which puts the fields into the same configuration
 * object and sends it back. The opener and closer are held as IDs in fOpener and fCloser, while
 * their edits only display them. The chosen storage is found through fStorageIDs, whose positions
 * match the rows of the combo box.
 */
#include "DB/GUI/DBFolderConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sends a request with an optional document and leaves the last two arguments null. The answer may
// be null or of an unexpected type, which is why the constructor tests it before use.
IPersistentStoragePtr Request(const IDBConnectionPtr& iDatabase, const QString& iMethod, const QString& iURL,
                              const IPersistentStoragePtr& iDocument = nullptr) {
    return iDatabase->ProcessRequest(iMethod, iURL, iDocument, nullptr, nullptr);
}

} // namespace

// The two GET requests are not caught here, so an error in either ends the construction and
// reaches whoever creates the form.
TDBFolderConfigForm::TDBFolderConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                         IDBConnectionPtr iDatabase, QString iFolderID)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fFolderID(std::move(iFolderID)) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    edOpener = new TButtonedEdit(this);
    edCloser = new TButtonedEdit(this);
    for (TButtonedEdit* edit : {edOpener, edCloser})
        edit->setReadOnly(true);
    form->addRow(Translate("Opener:"), edOpener);
    form->addRow(Translate("Closer:"), edCloser);
    cbDefaultStorage = new QComboBox(this);
    form->addRow(Translate("Default storage:"), cbDefaultStorage);
    auto* subfolder = new QHBoxLayout;
    edDefaultStorageSubfolder = new QLineEdit(this);
    btnSelectSubfolder = new QPushButton(QStringLiteral("..."), this);
    btnSelectSubfolder->setFixedWidth(32);
    subfolder->addWidget(edDefaultStorageSubfolder);
    subfolder->addWidget(btnSelectSubfolder);
    form->addRow(Translate("Subfolder:"), subfolder);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    SetCancelButton(btnCancel);
    layout->addWidget(buttons);
    // Save comes before accept: when the request throws, accept is skipped and the dialog stays
    // open with the user's entries.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        ReportingErrors([this] {
            Save();
            accept();
        });
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    const IPersistentStoragePtr config =
        Request(fDatabase, QStringLiteral("GET"), QStringLiteral("/folders/%1/config/").arg(fFolderID));
    // The whole object is kept because Save sends it back with only its four values replaced. An
    // answer that is not an object starts an empty configuration.
    fConfig = config && config->GetType() == TPersistentType::ptObject
                  ? config->AsObject()
                  : std::make_shared<TPersistentObject>();
    fOpener = fConfig->FindString(QStringLiteral("Opener"), QString());
    fCloser = fConfig->FindString(QStringLiteral("Closer"), QString());
    const QString defaultStorage = fConfig->FindString(QStringLiteral("DefaultStorage"), QString());
    edDefaultStorageSubfolder->setText(
        fConfig->FindString(QStringLiteral("DefaultStorageSubfolder"), QString()));
    cbDefaultStorage->addItem(Translate("(none)"));
    // Row 0, "(none)", pairs with an empty ID. From here on each row added to the box needs
    // exactly one entry in fStorageIDs, or the wrong storage would be saved.
    fStorageIDs << QString();
    const IPersistentStoragePtr storages =
        Request(fDatabase, QStringLiteral("GET"), QStringLiteral("/storages/"));
    if (storages && storages->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr list = storages->AsArray();
        for (int i = 0; i < list->GetCount(); ++i) {
            const IPersistentStoragePtr entry = list->GetItem(i);
            // Skipped before either list grows, so rows and IDs stay in step.
            if (!entry || entry->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr storage = entry->AsObject();
            const IPersistentStoragePtr id = storage->FindValue(QStringLiteral("_id"));
            // An ID can arrive as a number or as text; a number 7 becomes "7", so that it can be
            // compared with the text in DefaultStorage.
            fStorageIDs << (id && id->GetType() == TPersistentType::ptNumber
                                ? QString::number(id->AsNumber()->GetIntValue())
                                : storage->FindString(QStringLiteral("_id"), QString()));
            cbDefaultStorage->addItem(storage->FindString(QStringLiteral("Name"), QString()));
        }
    }
    // An ID that is not in the list gives -1, which the next line turns into row 0. With storages
    // "3" and "7" the list is "", "3", "7", so "7" selects row 2.
    const int selected = defaultStorage.isEmpty() ? 0 : int(fStorageIDs.indexOf(defaultStorage));
    cbDefaultStorage->setCurrentIndex(selected > 0 ? selected : 0);
    ShowItemInEdit(fDatabase, *edOpener, fOpener);
    ShowItemInEdit(fDatabase, *edCloser, fCloser);
    setWindowTitle(Translate("Folder Properties") + QStringLiteral(" (ID: %1)").arg(fFolderID));
    // Connected only after the box is filled, so that filling it does not ask for storage
    // locations; the direct call to StorageChanged below sets the button for the initial choice.
    connect(cbDefaultStorage, &QComboBox::currentIndexChanged, this, [this] { StorageChanged(); });
    connect(btnSelectSubfolder, &QPushButton::clicked, this, [this] { SelectSubfolder(); });
    // iID points to fOpener or fCloser, so choosing or clearing an item changes the member that
    // Save reads. Both pointers are captured by value because the handlers run long after this
    // lambda's parameters are gone.
    const auto bindItem = [this](TButtonedEdit* iEdit, QString* iID) {
        connect(iEdit, &TButtonedEdit::Clicked, this, [this, iEdit, iID] {
            ReportingErrors([&] { SelectItemIntoEdit(fInstance, fDatabase, *iEdit, *iID, this); });
        });
        connect(iEdit->RightButton(), &QAction::triggered, this,
                [this, iEdit, iID] { ClearItemEdit(fDatabase, *iEdit, *iID); });
    };
    bindItem(edOpener, &fOpener);
    bindItem(edCloser, &fCloser);
    StorageChanged();
    resize(480, sizeHint().height());
}

// Enables the browse button only when the storage is a folder this computer can open. D:/Audio
// qualifies on Windows; a location with "://" or a relative path does not. The subfolder can still
// be typed in those cases.
void TDBFolderConfigForm::StorageChanged() {
    // value() gives an empty string for an index outside the list, so a box without a selection
    // counts as "(none)".
    const QString storage = fStorageIDs.value(cbDefaultStorage->currentIndex());
    bool local = false;
    if (!storage.isEmpty()) {
        try {
            const QString location = fDatabase->GetStorageLocation(storage);
            local = !location.contains(QStringLiteral("://")) && QDir::isAbsolutePath(location);
        } catch (const Exception&) {
            // A storage this computer does not reach: no folder can be picked in it.
        }
    }
    btnSelectSubfolder->setEnabled(local);
}

// Lets the user pick a folder below the storage's location and stores it relative to that
// location. The location is asked for again, and a failure is shown and leaves the field alone.
void TDBFolderConfigForm::SelectSubfolder() {
    const QString storage = fStorageIDs.value(cbDefaultStorage->currentIndex());
    QString location;
    try {
        location = fDatabase->GetStorageLocation(storage);
    } catch (const Exception& e) {
        ShowErrorMessage(e);
        return;
    }
    const QString chosen = QFileDialog::getExistingDirectory(
        this, Translate("Subfolder"), QDir(location).filePath(edDefaultStorageSubfolder->text()));
    if (chosen.isEmpty())
        return;
    // With the storage at D:/Audio, choosing D:/Audio/News/Day gives "News/Day", while D:/Other
    // gives "../Other" and is turned down. A folder on another Windows drive has no relative form
    // and comes back absolute, hence the second test.
    const QString relative = QDir(location).relativeFilePath(chosen);
    // A folder outside the storage cannot be a subfolder of it.
    if (relative.startsWith(QStringLiteral("..")) || QFileInfo(relative).isAbsolute())
        return;
    // "." means the storage's own folder, which is kept as an empty subfolder.
    edDefaultStorageSubfolder->setText(relative == QStringLiteral(".") ? QString() : relative);
}

void TDBFolderConfigForm::Save() {
    fConfig->SetString(QStringLiteral("Opener"), fOpener);
    fConfig->SetString(QStringLiteral("Closer"), fCloser);
    // "(none)" is written as an empty string, the same value the constructor reads back as row 0.
    fConfig->SetString(QStringLiteral("DefaultStorage"), fStorageIDs.value(cbDefaultStorage->currentIndex()));
    fConfig->SetString(QStringLiteral("DefaultStorageSubfolder"), edDefaultStorageSubfolder->text());
    Request(fDatabase, QStringLiteral("PUT"), QStringLiteral("/folders/%1/config/").arg(fFolderID), fConfig);
}
