#pragma once

#include "modules/BassStreaming/BaseEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"

class QLabel;
class QPushButton;
class QSpinBox;

// The aircheck's dialog: the folder and name of its files, when a new file starts, and the
// file format, changed on a copy that reaches the connection only when the dialog is saved.
class TAircheckEncoderConnectionConfigForm : public TBaseEncoderConnectionConfigForm {
    ONDALIS_CONFIG_FORM(TAircheckEncoderConnectionConfigForm, TBaseEncoderConnectionConfigForm)
public:
    TAircheckEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                         IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetDirectoryEdit() const { return edDirectory; }
    QLineEdit* GetFilenameFormatEdit() const { return edFilenameFormat; }
    QSpinBox* GetSplitDurationEdit() const { return udSplitDuration; }
    QLabel* GetEncoderFormatLabel() const { return lblEncoderFormat; }
    const IFileEncoderSettingsPtr& GetWorkingEncoderSettings() const { return fEncoderSettings; }

    // "Change...": the file format's own dialog on the working copy.
    void ChangeFileFormat();
    // "...": makes the typed folder (with its parents), then lets the user choose one there.
    void SelectDirectory();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IAircheckEncoderConnectionPtr Aircheck() const;

    IFileEncoderSettingsPtr fEncoderSettings;
    QLineEdit* edDirectory;
    QPushButton* btnSelectDir;
    QLineEdit* edFilenameFormat;
    QSpinBox* udSplitDuration;
    QLabel* lblEncoderFormat;
    QPushButton* btnFileFormatChange;
};
