/*
 * Ties five input fields by name to the five persistent values of the encoder settings, so the
 * quoted link names have to match those in TBassFileEncoderSettings. The constructor creates the
 * fields, and DoLoad and UpdateControls then decide which of them can be edited. The accessors
 * hand out the same widgets that the links use.
 */
#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"

#include <QComboBox>
#include <QLineEdit>

// The dialog of the encoder settings: the format, and what the format's encoder program takes.
class TBassFileEncoderSettingsConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBassFileEncoderSettingsConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IBassFileEncoderSettings>())
    ONDALIS_FORM_LINKS(TBassFileEncoderSettingsConfigForm,
                       LinkTo(&TBassFileEncoderSettingsConfigForm::cbAudioFormat, "AudioFormat"),
                       LinkTo(&TBassFileEncoderSettingsConfigForm::cbBitrate, "Bitrate"),
                       LinkTo(&TBassFileEncoderSettingsConfigForm::cbMode, "Mode"),
                       LinkTo(&TBassFileEncoderSettingsConfigForm::edEncoderOptions, "EncoderOptions"),
                       LinkTo(&TBassFileEncoderSettingsConfigForm::edFileExtension, "FileExtension"))
public:
    TBassFileEncoderSettingsConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                       IInterfacePtr iObject);

    // The pointers are borrowed: the widgets are children of the form's panel and are deleted with
    // it.
    QComboBox* GetAudioFormatBox() const { return cbAudioFormat; }
    QComboBox* GetBitrateBox() const { return cbBitrate; }
    QComboBox* GetModeBox() const { return cbMode; }
    QLineEdit* GetEncoderOptionsEdit() const { return edEncoderOptions; }
    QLineEdit* GetFileExtensionEdit() const { return edFileExtension; }

protected:
    // Extends the base's loading, which has to come first, since the enabled state depends on the
    // loaded format.
    void DoLoad() override;

private:
    // Only the lossy formats take a bit rate; they and the custom command line take options.
    void UpdateControls();

    // Without a value until the constructor has created the widgets, so nothing may call
    // UpdateControls before that.
    QComboBox* cbAudioFormat;
    QComboBox* cbBitrate;
    QComboBox* cbMode;
    QLineEdit* edEncoderOptions;
    QLineEdit* edFileExtension;
};
