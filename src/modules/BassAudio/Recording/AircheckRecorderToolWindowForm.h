#pragma once

#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "GUI/Controls/ButtonToolbar.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "modules/BassAudio/Encoding/BassFileEncoder.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Recording/AircheckRecorderToolbarButton.h"
#include "modules/BassAudio/Recording/AircheckState.h"

#include <functional>

class IBassMixer;
class QFileDialog;
class QLabel;
class QTimer;
class TMixerStream;
class TPeakmeter;

// "Aircheck recorder": records one of the logical inputs "Aircheck_Input1" to 8 into an
// encoded file. Open makes the file with its encoder paused, Record and Pause run and hold
// it, Close completes it; the line below the buttons shows the recorded time and the file.
// "AIRCHECK OPEN name", "ON", "OFF" and "CLOSE" do the same by text command; a name from a
// command must lie in the folders allowed for them (AircheckCommandFolders).
//
// The input feeds a mixer that the silent output pulls all the time; the encoder takes what
// that mixer renders while it is not paused.
class TAircheckRecorderToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TAircheckRecorderToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("AircheckRecorder"),
                 ClassDescriptionAttribute("Aircheck recorder"))
public:
    TAircheckRecorderToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TAircheckRecorderToolWindowForm() override;

    TToolWindowCapabilities GetCapabilities() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    int GetInputNumber() const { return fInputNumber; }
    // Clamped to 1 to 8.
    void SetInputNumber(int iValue);
    const std::shared_ptr<TBassFileEncoderSettings>& GetEncoderSettings() const { return fEncoderSettings; }
    TAircheckState GetState() const { return fState; }
    // The expanded name (without an extension the encoder adds) and the file written.
    const QString& GetCurrentFilenameOnly() const { return fCurrentFilenameOnly; }
    const QString& GetCurrentFilename() const { return fCurrentFilename; }
    QString GetFilenameLine() const;
    // Bytes of samples the encoder has taken from the open file's start (64 bits).
    std::uint64_t GetRecordedBytes() const;
    TALButtonToolbarController<TAircheckRecorderToolbarButton>* GetToolbar() const { return fToolbar.get(); }
    TPeakmeter* GetPeakmeter() const { return fPeakmeter; }
    QFileDialog* GetSaveDialog() const { return sdOutputFile; }
    // Each state the window passes through, in order (a close while recording pauses first).
    void SetOnStateChange(std::function<void(TAircheckState)> iHandler) {
        fOnStateChange = std::move(iHandler);
    }

    // In asNotInitialized only: expands the %-variables of iFilename at the instance's time,
    // makes its folder and opens the chain with the encoder paused. A failure leaves nothing
    // open and reaches the caller.
    void SetupMixerAndRecording(const QString& iFilename);
    // The save dialog, unless a file is open; a chosen file is opened.
    void SetupMixerAndRecordingInteractive();
    void StartRecording();
    void PauseRecording();
    void CloseRecording();
    void ToolbarButtonClick(TAircheckRecorderToolbarButton iButton);
    void UpdateButtons();
    // The timer's work: the file line, and the end of a recording whose encoder failed
    // (a full disk, a program that went away), which is closed and logged.
    void TimerTick();

protected:
    void FormCreate() override;
    void DoExecuteCommand(const QString& iCommand) override;

private:
    void SetState(TAircheckState iState);
    // Opens the chain for the expanded name iName.
    void OpenRecording(const QString& iName);
    void ReleaseChain();
    // CloseRecording; with iReport, an encoder that did not complete its file is logged.
    void CloseFile(bool iReport);
    void ReportError(const QString& iText);

    int fInputNumber = 1;
    std::shared_ptr<TBassFileEncoderSettings> fEncoderSettings;
    std::shared_ptr<IBassMixer> fNoAudioMixer;
    std::shared_ptr<TMixerStream> fMixerChannel;
    std::shared_ptr<IBassMixer> fMixerInterface;
    IBassRecordDevicePtr fRecordDevice;
    TSoundChannelPtr fRecordSource;
    std::unique_ptr<TALButtonToolbarController<TAircheckRecorderToolbarButton>> fToolbar;
    TPeakmeter* fPeakmeter;
    IBassFileEncoderPtr fEncoder;
    TEncoderSinkPtr fEncoderChannel;
    int fEncoderBytesPerSecond = 0;
    TAircheckState fState = TAircheckState::asNotInitialized;
    QString fCurrentFilename;
    QString fCurrentFilenameOnly;
    std::function<void(TAircheckState)> fOnStateChange;

    QWidget* pnlToolbar;
    QLabel* pnlFilename;
    QWidget* pnlPeakmeter;
    QTimer* timTimer;
    QFileDialog* sdOutputFile;
};
