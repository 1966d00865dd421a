/*
 * Builds the page for recording to a file and carries its values between the widgets and the
 * connection. The encoder settings are edited on a copy that belongs to the form: DoLoad fills it
 * from the connection, ChangeFileFormat changes the copy alone, and DoSave assigns it back, so a
 * format change reaches the connection only on saving. The copy is null when the factory knows no
 * class for such settings, and the methods that use it test for that.
 */
#include "modules/BassStreaming/AircheckEncoderConnectionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Settings/Window/FolderChooser.h"
#include "modules/BassStreaming/EncoderSpinBox.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAircheckEncoderConnectionConfigForm::TAircheckEncoderConnectionConfigForm(QWidget* iOwner,
                                                                           const IInstanceDataPtr& iInstance,
                                                                           void* iData, IInterfacePtr iObject)
    : TBaseEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Aircheck"));
    // Asks for the class list first, so that index 0 is requested only when there is a class at
    // that place.
    if (!fInstance->GetFactory().GetClasses<IFileEncoderSettings>().empty())
        fEncoderSettings = fInstance->GetFactory().CreateObject<IFileEncoderSettings>(0);
    QVBoxLayout* general = AddPage(Translate("General"), QStringLiteral("tsGeneral"));
    auto* gbFile = new QGroupBox(Translate("File Name"));
    auto* file = new QFormLayout(gbFile);
    auto* folderRow = new QHBoxLayout;
    edDirectory = new QLineEdit(gbFile);
    edDirectory->setObjectName(QStringLiteral("edDirectory"));
    folderRow->addWidget(edDirectory, 1);
    btnSelectDir = new QPushButton(QStringLiteral("..."), gbFile);
    btnSelectDir->setObjectName(QStringLiteral("btnSelectDir"));
    folderRow->addWidget(btnSelectDir);
    file->addRow(Translate("Output folder:"), folderRow);
    edFilenameFormat = new QLineEdit(gbFile);
    edFilenameFormat->setObjectName(QStringLiteral("edFilenameFormat"));
    file->addRow(Translate("Filename format:"), edFilenameFormat);
    file->addRow(QString(), new QLabel(Translate("(extension will be added automatically)"), gbFile));
    general->addWidget(gbFile);

    auto* gbFormat = new QGroupBox(Translate("File Format"));
    auto* format = new QHBoxLayout(gbFormat);
    lblEncoderFormat = new QLabel(gbFormat);
    lblEncoderFormat->setObjectName(QStringLiteral("lblEncoderFormat"));
    format->addWidget(lblEncoderFormat, 1);
    btnFileFormatChange = new QPushButton(Translate("Change..."), gbFormat);
    btnFileFormatChange->setObjectName(QStringLiteral("btnFileFormatChange"));
    // Without settings to edit, the format group stays visible but its button cannot be pressed.
    btnFileFormatChange->setEnabled(fEncoderSettings != nullptr);
    format->addWidget(btnFileFormatChange);
    general->addWidget(gbFormat);

    auto* gbSplit = new QGroupBox(Translate("Split"));
    auto* split = new QFormLayout(gbSplit);
    // Whole minutes from 0 to 3600, which is 60 hours; 0 records into a single file.
    udSplitDuration = NewSpinBox(gbSplit, "udSplitDuration", 0, 3600, 1);
    split->addRow(Translate("Number of minutes after which a new file is started (0=disable):"),
                  udSplitDuration);
    general->addWidget(gbSplit);
    general->addStretch(1);

    // Passing this as the context ties both connections to the form's lifetime, so neither lambda
    // runs after the form is gone.
    connect(btnFileFormatChange, &QPushButton::clicked, this, [this] { ChangeFileFormat(); });
    connect(btnSelectDir, &QPushButton::clicked, this, [this] { SelectDirectory(); });
}

// Goes by the interface, not the class. A null pointer gives 0 too, since casting it yields null.
int TAircheckEncoderConnectionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IAircheckEncoderConnection>(iObject) ? 2 : 0;
}

// Throws instead of returning null, so DoLoad and DoSave can use the result without a test.
IAircheckEncoderConnectionPtr TAircheckEncoderConnectionConfigForm::Aircheck() const {
    auto connection = std::dynamic_pointer_cast<IAircheckEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    return connection;
}

void TAircheckEncoderConnectionConfigForm::DoLoad() {
    TBaseEncoderConnectionConfigForm::DoLoad();
    const IAircheckEncoderConnectionPtr connection = Aircheck();
    edDirectory->setText(connection->GetDirectory());
    edFilenameFormat->setText(connection->GetFilenameFormat());
    udSplitDuration->setValue(connection->GetSplitDuration());
    if (fEncoderSettings && connection->GetEncoderSettings()) {
        // The values are copied into the form's own object and not shared, and the label then
        // shows the summary of that copy.
        fEncoderSettings->Assign(connection->GetEncoderSettings());
        lblEncoderFormat->setText(fEncoderSettings->GetSummary());
    }
}

void TAircheckEncoderConnectionConfigForm::DoSave() {
    TBaseEncoderConnectionConfigForm::DoSave();
    const IAircheckEncoderConnectionPtr connection = Aircheck();
    // Takes up a number that was typed but not yet committed; without this, value() below could
    // still return the earlier one.
    udSplitDuration->interpretText();
    connection->SetDirectory(edDirectory->text());
    connection->SetFilenameFormat(edFilenameFormat->text());
    connection->SetSplitDuration(udSplitDuration->value());
    // Assigns into the settings object the connection already holds, instead of giving it the
    // form's copy.
    if (fEncoderSettings && connection->GetEncoderSettings())
        connection->GetEncoderSettings()->Assign(fEncoderSettings);
}

// Where no adapter is found for the settings, no dialog opens and the label is merely refreshed
// with the same summary. The connection is not touched here.
void TAircheckEncoderConnectionConfigForm::ChangeFileFormat() {
    if (!fEncoderSettings)
        return;
    if (const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, fEncoderSettings))
        adapter->ConfigureObject(fInstance, fEncoderSettings, nullptr);
    lblEncoderFormat->setText(fEncoderSettings->GetSummary());
}

// The typed folder is created first, so that the chooser can start in it; it remains even if the
// choice is cancelled. An empty result leaves the typed text as it was.
void TAircheckEncoderConnectionConfigForm::SelectDirectory() {
    const QString typed = edDirectory->text().trimmed();
    if (!typed.isEmpty())
        QDir().mkpath(typed);
    const QString chosen = ChooseFolder(this, Translate("Select directory"), typed);
    if (!chosen.isEmpty())
        edDirectory->setText(chosen);
}
