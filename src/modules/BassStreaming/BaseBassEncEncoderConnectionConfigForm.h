#pragma once

#include "modules/BassStreaming/BaseEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

class QFormLayout;
class QGroupBox;
class QLabel;

// The dialog of the connections that encode and send to a server: the server and the
// stream's format (the formats the connection allows, the bit rates of the list, the MIME
// type only for a custom program) on "Server", the stream's description on "Metadata".
class TBaseBassEncEncoderConnectionConfigForm : public TBaseEncoderConnectionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseBassEncEncoderConnectionConfigForm, TBaseEncoderConnectionConfigForm)
    ONDALIS_FORM_LINKS(TBaseBassEncEncoderConnectionConfigForm,
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edHostname, "Hostname"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edPort, "Port"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::cbMode, "Mode"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edEncoderOptions, "EncoderOptions"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edMimeType, "MIMEType"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::cbCountListeners, "CountListeners"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edStreamTitle, "Title"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edURL, "URL"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edGenre, "Genre"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edDescription, "Description"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edAIM, "AIM"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edIRC, "IRC"),
                       LinkTo(&TBaseBassEncEncoderConnectionConfigForm::edICQ, "ICQ"))
public:
    static constexpr int cBitrates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

    TBaseBassEncEncoderConnectionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                            IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetFormatList() const { return cbFormat; }
    QComboBox* GetBitrateList() const { return cbBitrate; }
    QLineEdit* GetHostnameEdit() const { return edHostname; }
    QLineEdit* GetPortEdit() const { return edPort; }
    QLineEdit* GetMimeTypeEdit() const { return edMimeType; }
    QLineEdit* GetStreamTitleEdit() const { return edStreamTitle; }
    QCheckBox* GetCountListenersBox() const { return cbCountListeners; }

protected:
    void DoLoad() override;
    void DoSave() override;
    void ShowMimeType();

    QGroupBox* gbConnection;
    QFormLayout* fConnectionLayout;
    QLabel* lblHostname;
    QFormLayout* fSettingsLayout;
    QVBoxLayout* fMetadataLayout;
    int fMetadataTab = -1;

private:
    // The entry of a stored rate not in the list, shown as it is so that saving keeps it.
    void SelectBitrate(int iBitrate);

    std::vector<TBassStreamingFormat> fFormats;
    // The position of "Custom" in the format list; -2: not offered.
    int fCustomFormatIndex = -2;
    QLineEdit* edHostname;
    QLineEdit* edPort;
    QComboBox* cbFormat;
    QComboBox* cbBitrate;
    QComboBox* cbMode;
    QLineEdit* edEncoderOptions;
    QLabel* lblMimeType;
    QLineEdit* edMimeType;
    QCheckBox* cbCountListeners;
    QLineEdit* edStreamTitle;
    QLineEdit* edURL;
    QLineEdit* edGenre;
    QLineEdit* edDescription;
    QLineEdit* edAIM;
    QLineEdit* edIRC;
    QLineEdit* edICQ;
};
