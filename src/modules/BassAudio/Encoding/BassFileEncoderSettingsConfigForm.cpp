/*
 * Builds the dialog's rows in the constructor and keeps two of them in step with the chosen
 * format. The format and mode boxes are filled in enum order, so a position in the box is the enum
 * value, which UpdateControls relies on when it casts the index back. That method runs after a
 * load and whenever the format box changes its index.
 */
#include "modules/BassAudio/Encoding/BassFileEncoderSettingsConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Counts up from 0, so the enum's values must be contiguous from 0 for index and value to agree:
// index 0 of the format box is effMP3, index 6 is effCustom.
template <KeyedEnum E>
void FillWithCaptions(QComboBox& iBox) {
    for (int i = 0; i < EnumCountOf(E{}); ++i)
        iBox.addItem(TEnum<E>::ToCaption(E(i)));
}

} // namespace

TBassFileEncoderSettingsConfigForm::TBassFileEncoderSettingsConfigForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance,
                                                                       void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Output File Format"));
    auto* layout = new QFormLayout(pnlMain);

    cbAudioFormat = new QComboBox(pnlMain);
    cbAudioFormat->setObjectName(QStringLiteral("cbAudioFormat"));
    FillWithCaptions<TEncoderFileFormat>(*cbAudioFormat);
    layout->addRow(Translate("Format:"), cbAudioFormat);

    // Editable: the field holds the bit rate itself, not a position in the list.
    cbBitrate = new QComboBox(pnlMain);
    cbBitrate->setObjectName(QStringLiteral("cbBitrate"));
    cbBitrate->setEditable(true);
    for (int rate : {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320})
        cbBitrate->addItem(QString::number(rate));
    // One to four digits pass, so a rate outside the list, such as 144, can be typed, but no sign
    // or letter.
    cbBitrate->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,4}")), cbBitrate));
    // Without this the first entry, 32, would show. The value equals the default bit rate of the
    // settings.
    cbBitrate->setCurrentText(QStringLiteral("128"));
    layout->addRow(Translate("Bit rate (kbit/s):"), cbBitrate);

    cbMode = new QComboBox(pnlMain);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    FillWithCaptions<TEncoderStereoMode>(*cbMode);
    layout->addRow(Translate("Mode:"), cbMode);

    edEncoderOptions = new QLineEdit(pnlMain);
    edEncoderOptions->setObjectName(QStringLiteral("edEncoderOptions"));
    layout->addRow(Translate("Encoder options:"), edEncoderOptions);

    edFileExtension = new QLineEdit(pnlMain);
    edFileExtension->setObjectName(QStringLiteral("edFileExtension"));
    layout->addRow(Translate("File extension:"), edFileExtension);
    auto* lblExtension = new QLabel(Translate("required for custom format, empty = default"), pnlMain);
    lblExtension->setObjectName(QStringLiteral("lblExtension"));
    layout->addRow(QString(), lblExtension);

    // Connected last, because adding the first item already changes the index from -1 to 0 and
    // UpdateControls uses fields that are created further down than the format box.
    connect(cbAudioFormat, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
}

void TBassFileEncoderSettingsConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    // Needed besides the signal: if the loaded format is the one already selected, the box reports
    // no change.
    UpdateControls();
}

void TBassFileEncoderSettingsConfigForm::UpdateControls() {
    const auto format = TEncoderFileFormat(cbAudioFormat->currentIndex());
    const bool lossy = format == TEncoderFileFormat::effMP3 || format == TEncoderFileFormat::effMP2 ||
                       format == TEncoderFileFormat::effOgg || format == TEncoderFileFormat::effOpus;
    // Disabling keeps the text, so going from MP3 to WAV and back shows the same bit rate again.
    cbBitrate->setEnabled(lossy);
    edEncoderOptions->setEnabled(lossy || format == TEncoderFileFormat::effCustom);
}
