#pragma once

#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Object/EnumKeys.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

class QLabel;
class QPushButton;
class TPeakmeter;

ONDALIS_ENUM(TStreamingToolWindowOption, "stwo", (stwoShowMicButton, stwoShowLineButton, stwoAlwaysShowLevel),
             ("Show MIC button", "Show LINE button", "Show audio level when offline"))
using TStreamingToolWindowOptions = TEnumSet<TStreamingToolWindowOption>;

// "Streaming encoder status": the encoder's state with its connected connections and
// listeners, a button that connects or disconnects it, optional MIC and LINE buttons that
// switch those inputs, and the level of the encoder's master. Everything shown is read from
// the encoder when it announces a change.
class TBassStreamingToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TBassStreamingToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("BassStreamingStatus"),
                 ClassDescriptionAttribute("Streaming encoder status"))
public:
    // Raises "BassStreaming module not found." without the streaming module.
    TBassStreamingToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBassStreamingToolWindowForm() override;

    TStreamingToolWindowOptions GetOptions() const { return fOptions; }
    void SetOptions(TStreamingToolWindowOptions iValue);

    int GetPreferredHeight() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;
    void UpdateStatus();

    QLabel* GetStateLabel() const { return lblState; }
    QLabel* GetStateImage() const { return imgState; }
    QWidget* GetStatusPanel() const { return pnlMiddle; }
    QWidget* GetButtonPanel() const { return pnlButtons; }
    QPushButton* GetConnectButton() const { return btnConnect2; }
    QPushButton* GetMicButton() const { return btnMic; }
    QPushButton* GetLineButton() const { return btnLine; }
    const TALButtonSkin& GetMicButtonSkin() const { return fMicButtonSkin; }
    TPeakmeter* GetPeakmeter() const { return fPeakmeter; }

    void ConnectClicked();
    void SwitchInput(TEncoderInput iInput);

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void ObserveEncoder(bool iOn);
    void LayoutButtons();
    void PaintButtons();

    TStreamingToolWindowOptions fOptions{TStreamingToolWindowOption::stwoShowMicButton,
                                         TStreamingToolWindowOption::stwoShowLineButton};
    IBassStreamingEncoderPtr fEncoder;
    bool fObservingEncoder = false;
    // The looks of the two buttons, from the skin's "MicButton" and "LineButton" keys.
    TALButtonSkin fMicButtonSkin;
    TALButtonSkin fLineButtonSkin;
    QWidget* pnlButtons;
    QPushButton* btnMic;
    QPushButton* btnLine;
    QWidget* pnlPeakmeter;
    TPeakmeter* fPeakmeter;
    QWidget* pnlMiddle;
    QLabel* imgState;
    QLabel* lblState;
    QPushButton* btnConnect2;
};
