/*
 * Builds the "Server" and "Metadata" pages and moves the format and the bit rate between the
 * dialog and the connection by hand, while the other fields go through the links declared with the
 * class. DoLoad fills the format list with what the connection allows and records the same formats
 * in fFormats, which DoSave uses to turn a list position back into a format. The format list is
 * empty until DoLoad has run, and saving then leaves the stored format alone. ShowMimeType follows
 * the format list and depends on the custom entry's position found during loading.
 */
#include "modules/BassStreaming/BaseBassEncEncoderConnectionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* NewEdit(QWidget* iParent, const char* iName) {
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromUtf8(iName));
    return edit;
}

} // namespace

TBaseBassEncEncoderConnectionConfigForm::TBaseBassEncEncoderConnectionConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QVBoxLayout* server = AddPage(Translate("Server"), QStringLiteral("tsServer"));
    // The group, its layout and the host label are protected members, so that subclasses can add
    // rows or change the label.
    gbConnection = new QGroupBox(Translate("Connection Parameters"));
    fConnectionLayout = new QFormLayout(gbConnection);
    edHostname = NewEdit(gbConnection, "edHostname");
    lblHostname = new QLabel(Translate("Host name or IP:"), gbConnection);
    fConnectionLayout->addRow(lblHostname, edHostname);
    edPort = NewEdit(gbConnection, "edPort");
    edPort->setText(QStringLiteral("8000"));
    fConnectionLayout->addRow(Translate("Port:"), edPort);
    server->addWidget(gbConnection);

    auto* gbFormat = new QGroupBox(Translate("Stream Format"));
    auto* format = new QFormLayout(gbFormat);
    cbFormat = new QComboBox(gbFormat);
    cbFormat->setObjectName(QStringLiteral("cbFormat"));
    format->addRow(Translate("Audio Format:"), cbFormat);
    cbBitrate = new QComboBox(gbFormat);
    cbBitrate->setObjectName(QStringLiteral("cbBitrate"));
    // Each entry carries its rate as item data; SelectBitrate and DoSave work with that number,
    // not with the displayed text.
    for (const int rate : cBitrates)
        cbBitrate->addItem(QString::number(rate), rate);
    format->addRow(Translate("Bit rate:"), cbBitrate);
    cbMode = new QComboBox(gbFormat);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    cbMode->addItems({Translate("mono"), Translate("stereo"), Translate("joint stereo")});
    format->addRow(Translate("Mode:"), cbMode);
    edEncoderOptions = NewEdit(gbFormat, "edEncoderOptions");
    format->addRow(Translate("Encoder options:"), edEncoderOptions);
    edMimeType = NewEdit(gbFormat, "edMimeType");
    lblMimeType = new QLabel(Translate("MIME type:"), gbFormat);
    format->addRow(lblMimeType, edMimeType);
    server->addWidget(gbFormat);

    auto* gbSettings = new QGroupBox(Translate("Settings"));
    fSettingsLayout = new QFormLayout(gbSettings);
    cbCountListeners = new QCheckBox(Translate("Retrieve listener count"), gbSettings);
    cbCountListeners->setObjectName(QStringLiteral("cbCountListeners"));
    fSettingsLayout->addRow(cbCountListeners);
    server->addWidget(gbSettings);
    server->addStretch(1);

    fMetadataLayout = AddPage(Translate("Metadata"), QStringLiteral("tsMetadata"));
    // Written by hand, not taken from AddPage: a page inserted before this one needs a new number
    // here.
    fMetadataTab = 1;
    auto* gbMetadata = new QGroupBox(Translate("Stream Metadata"));
    auto* metadata = new QFormLayout(gbMetadata);
    edStreamTitle = NewEdit(gbMetadata, "edStreamTitle");
    metadata->addRow(Translate("Title:"), edStreamTitle);
    edURL = NewEdit(gbMetadata, "edURL");
    metadata->addRow(Translate("URL:"), edURL);
    edGenre = NewEdit(gbMetadata, "edGenre");
    metadata->addRow(Translate("Genre:"), edGenre);
    edDescription = NewEdit(gbMetadata, "edDescription");
    metadata->addRow(Translate("Description:"), edDescription);
    edAIM = NewEdit(gbMetadata, "edAIM");
    metadata->addRow(Translate("AIM:"), edAIM);
    edIRC = NewEdit(gbMetadata, "edIRC");
    metadata->addRow(Translate("IRC:"), edIRC);
    edICQ = NewEdit(gbMetadata, "edICQ");
    metadata->addRow(Translate("ICQ:"), edICQ);
    fMetadataLayout->addWidget(gbMetadata);
    fMetadataLayout->addStretch(1);

    // Connected last, when the label and edit that ShowMimeType touches exist. It also fires while
    // DoLoad clears and refills the list.
    connect(cbFormat, &QComboBox::currentIndexChanged, this, [this] { ShowMimeType(); });
}

int TBaseBassEncEncoderConnectionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    // The cast of an empty pointer is empty too, so no object and an object without the interface
    // both give 0.
    return std::dynamic_pointer_cast<IBassEncEncoderConnection>(iObject) ? 2 : 0;
}

void TBaseBassEncEncoderConnectionConfigForm::ShowMimeType() {
    // Without a custom entry the stored position is -2, and an empty list has the current index
    // -1, so in both cases the row is hidden.
    const bool custom = fCustomFormatIndex >= 0 && cbFormat->currentIndex() == fCustomFormatIndex;
    lblMimeType->setVisible(custom);
    edMimeType->setVisible(custom);
}

void TBaseBassEncEncoderConnectionConfigForm::SelectBitrate(int iBitrate) {
    int index = cbBitrate->findData(iBitrate);
    // The 14 listed rates take positions 0 to 13. A stored 144 is not found, is appended at 14 and
    // selected. It stays in the list, so loading it again finds it and adds no duplicate.
    if (index < 0) {
        cbBitrate->addItem(QString::number(iBitrate), iBitrate);
        index = cbBitrate->count() - 1;
    }
    cbBitrate->setCurrentIndex(index);
}

void TBaseBassEncEncoderConnectionConfigForm::DoLoad() {
    TBaseEncoderConnectionConfigForm::DoLoad();
    const auto connection = std::dynamic_pointer_cast<IBassEncEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    const TBassStreamingFormats allowed = connection->GetAllowedAudioFormats();
    const int stored = connection->GetField(QStringLiteral("Format")).toInt();
    cbFormat->clear();
    fFormats.clear();
    fCustomFormatIndex = -2;
    // A stored format that is not allowed leaves this at 0, so the first allowed format is shown,
    // and saving writes that one.
    int selected = 0;
    for (int i = 0; i < EnumCount<TBassStreamingFormat>(); ++i) {
        const auto format = TBassStreamingFormat(i);
        if (!allowed.Contains(format))
            continue;
        // Noted before addItem, because the first entry added to an empty list becomes current at
        // once and triggers ShowMimeType.
        if (format == TBassStreamingFormat::sfCustom)
            fCustomFormatIndex = cbFormat->count();
        if (i == stored)
            selected = cbFormat->count();
        // Must grow in step with the list. If only the values 0 and 3 are allowed and 3 is stored,
        // they get positions 0 and 1, and 1 is selected.
        fFormats.push_back(format);
        cbFormat->addItem(Translate(TEnum<TBassStreamingFormat>::ToCaption(format)));
    }
    cbFormat->setCurrentIndex(cbFormat->count() > 0 ? selected : -1);
    SelectBitrate(connection->GetField(QStringLiteral("Bitrate")).toInt());
    // Needed besides the signal: on a first load with no allowed formats the index stays at -1,
    // nothing is emitted and the row would remain visible.
    ShowMimeType();
}

void TBaseBassEncEncoderConnectionConfigForm::DoSave() {
    TBaseEncoderConnectionConfigForm::DoSave();
    const auto connection = std::dynamic_pointer_cast<IBassEncEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    const int format = cbFormat->currentIndex();
    // The position is not the enum value, as formats that are not allowed are skipped; fFormats
    // translates it. With nothing selected the index is -1 and the stored format is kept.
    if (format >= 0 && format < int(fFormats.size()))
        connection->SetField(QStringLiteral("Format"), int(fFormats[std::size_t(format)]));
    if (cbBitrate->currentIndex() >= 0)
        connection->SetField(QStringLiteral("Bitrate"), cbBitrate->currentData().toInt());
}
