#pragma once

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/EnumKeys.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/VoiceTracking/VTModuleInterface.h"
#include "GUI/VoiceTracking/VTPeakBuffer.h"
#include "GUI/VoiceTracking/VTTake.h"

#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class IAudioSource;
class IEnvelope;
class IFileDataRecorder;
class IBassRecordDevice;
class IPlaybackDevice;
class IPlaylist;
class ISourceControl;
class IWritableFileData;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;
class TPeakmeter;
class TWaveformDisplay;

enum class TVTSlot { slotA, slotB };

ONDALIS_ENUM(TVTCommand, "vtc",
             (vtcPlayerAStart, vtcPlayerAFadeOut, vtcPlayerAStop, vtcPlayerBStart, vtcPlayerBFadeOut,
              vtcPlayerBStop, vtcRecordStart, vtcRecordStop, vtcRecordCancel),
             ())

// The window "Voice Track Recorder": plays the end of item A and the start of item B on the
// slots "VT_PlayerA" and "VT_PlayerB", records the presenter from the slot "VT_Mic" into
// memory and makes a take of every recording that is stopped (not cancelled). Each take holds
// its own copies of A and B with the points the recording left: the faders' levels as
// envelope points, A's end where the voice starts, B's start where B was started. The players
// work on copies too, so nothing the caller gave changes until RecordVoiceTrack saves.
class TVTRecorderForm : public TBaseInstanceForm {
    ONDALIS_FORM(TVTRecorderForm, TBaseInstanceForm, PNGImageSizeAttribute(32),
                 PNGImageAttribute("button_start"), PNGImageAttribute("button_stop"),
                 PNGImageAttribute("button_fadeout"), PNGImageAttribute("nuvola__16x16__actions__ledred"),
                 PNGImageAttribute("nuvola__16x16__actions__ok"),
                 PNGImageAttribute("nuvola__16x16__actions__cancel"), PNGImageAttribute("other__mixeditor22"),
                 PNGImageAttribute("nuvola__22x22__actions__filesave"),
                 PNGImageAttribute("other__vudur_microphone22"))
public:
    // Either item may be none; an item that is not cueable leaves its slot empty.
    TVTRecorderForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItemA,
                    const IPlaylistItemPtr& iItemB);
    ~TVTRecorderForm() override;

    void ExecuteVTCommand(TVTCommand iCommand);
    // The "VT ..." texts of the remotes; false for any other.
    bool ExecuteCommand(const QString& iCommand);
    // iValue in dB; iSource "GUI" (the fader moved) or "REMOTE".
    void SetSlotVolume(TVTSlot iSlot, const QString& iSource, float iValue);
    // The buttons SAVE, CANCEL and EDIT.
    void Save();
    void Cancel();
    void Edit();

    bool IsRecording() const { return fIsRecording; }
    bool IsRecordDeviceAcquired() const { return fRecordDeviceAcquired; }
    const std::vector<TVTTakePtr>& Takes() const { return fTakes; }
    std::shared_ptr<ISourceControl> Player(TVTSlot iSlot) const;
    float SlotVolume(TVTSlot iSlot) const { return Slot(iSlot).Volume; }
    QSlider* VolumeFader(TVTSlot iSlot) const { return Slot(iSlot).VolumeTrackBar; }
    // Tick counts of the running or last recording: its start, B's start (0: none), A's
    // fade-out and stop (-1: none); and A's position at its start (-1 without player A).
    std::int64_t RecordStartTime() const { return fRecordStartTime; }
    std::int64_t PlayerBStartTime() const { return fPlayerBStartTime; }
    std::int64_t FadeOutTime() const { return fFadeOutTime; }
    std::int64_t StopTime() const { return fStopTime; }
    double RecordStartPos() const { return fRecordStartPos; }
    TVTPeakBuffer& PeakBuffer() const { return *fPeakBuffer; }
    // The saved take's items; none before SAVE.
    IPlaylistItemPtr FinalItemA() const { return fFinalItemA; }
    IPlaylistItemPtr FinalItemB() const { return fFinalItemB; }
    IFilePlaylistItemPtr FinalItemMic() const { return fFinalItemMic; }
    QTreeWidget* TakesList() const { return vstTakes; }
    TPeakmeter* Peakmeter(TVTSlot iSlot) const { return Slot(iSlot).Peakmeter; }
    TPeakmeter* MicPeakmeter() const { return fPeakmeterMic; }
    QLineEdit* TitleEdit() const { return edTitle; }

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    struct TSlotData {
        IPlaylistItemPtr ClonedItem;
        IPlaylistItemPtr OriginalItem;
        std::shared_ptr<ISourceControl> SourceControl;
        std::shared_ptr<IAudioSource> Source;
        float Volume = 0;
        std::shared_ptr<IEnvelope> VolumeEnvelope;
        TWaveformDisplay* Waveform = nullptr;
        TPeakmeter* Peakmeter = nullptr;
        QSlider* VolumeTrackBar = nullptr;
        QLabel* Title = nullptr;
        QLabel* Time = nullptr;
        QWidget* ProgressBar = nullptr;
        QPushButton* Start = nullptr;
        QPushButton* Stop = nullptr;
        QPushButton* FadeOut = nullptr;
    };
    TSlotData& Slot(TVTSlot iSlot) { return fSlots[std::size_t(iSlot)]; }
    const TSlotData& Slot(TVTSlot iSlot) const { return fSlots[std::size_t(iSlot)]; }

    void BuildWindow();
    QWidget* BuildPlayerStrip(TVTSlot iSlot);
    QWidget* BuildMicStrip();
    TPeakmeter* NewPeakmeter(QWidget* iParent);
    void OpenPlayer(TVTSlot iSlot);
    void SetUpRecordDevice();
    void ResetPeakBuffer();
    void StartRecording();
    void StopRecording();
    void BuildTake();
    void AddEnvelopePoints();
    void UpdateControls();
    void UpdateDisplay();
    void PaintMicWaveform();
    void ShowError(const QString& iText);
    bool IsPlaying(TVTSlot iSlot) const;

    IVTModulePtr fModule;
    std::array<TSlotData, 2> fSlots;
    IFilePlaylistItemPtr fItemMic;
    double fPreroll = 10;
    double fItemAStartPos = 0;
    std::shared_ptr<IBassRecordDevice> fRecordDevice;
    bool fRecordDeviceAcquired = false;
    std::shared_ptr<IPlaybackDevice> fMonitorDevice;
    std::shared_ptr<IAudioSource> fMonitorSource;
    // Keeps the monitor's output open, so that the presenter hears the microphone.
    IInterfacePtr fMonitorLocker;
    std::shared_ptr<IWritableFileData> fSampleData;
    std::shared_ptr<IFileDataRecorder> fRecorder;
    bool fIsRecording = false;
    bool fIsRecordingWithPlayback = false;
    std::int64_t fRecordStartTime = 0;
    bool fNoFeedback = false;
    double fRecordStartPos = -1;
    std::int64_t fFadeOutTime = -1;
    std::int64_t fStopTime = -1;
    std::int64_t fPlayerBStartTime = 0;
    int fTakeCounter = 0;
    std::vector<TVTTakePtr> fTakes;
    std::shared_ptr<TVTPeakBuffer> fPeakBuffer = std::make_shared<TVTPeakBuffer>();
    IPlaylistItemPtr fFinalItemA;
    IPlaylistItemPtr fFinalItemB;
    IFilePlaylistItemPtr fFinalItemMic;
    bool fFirstShow = true;
    bool fStarted = false;

    QWidget* pbWaveformMic = nullptr;
    TPeakmeter* fPeakmeterMic = nullptr;
    QLabel* lblTimeMic = nullptr;
    QPushButton* btnRecordStart = nullptr;
    QPushButton* btnRecordStop = nullptr;
    QPushButton* btnRecordCancel = nullptr;
    QTreeWidget* vstTakes = nullptr;
    QLineEdit* edTitle = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblStatus = nullptr;
    QTimer timTimer;
    QTimer timEnvelope;
};

// Opens the recorder for A and B (either may be none) modally. On SAVE the voice is encoded
// into the module's output folder first; only when that succeeded do A and B take over the
// saved take and the voice item go into iPlaylist (behind A, before B when A is not in it, at
// the top when neither is). Returns true then, with the item in oVoiceTrack. A cancelled
// window or a cancelled encoding returns false and changes nothing; a failed encoding raises
// and changes nothing either.
bool RecordVoiceTrack(const IInstanceDataPtr& iInstance, const std::shared_ptr<IPlaylist>& iPlaylist,
                      const IPlaylistItemPtr& iItemA, const IPlaylistItemPtr& iItemB,
                      IFilePlaylistItemPtr& oVoiceTrack);

// The saving step of RecordVoiceTrack after the window closed with a saved take.
bool SaveVoiceTrack(const IInstanceDataPtr& iInstance, const std::shared_ptr<IPlaylist>& iPlaylist,
                    const IPlaylistItemPtr& iItemA, const IPlaylistItemPtr& iItemB,
                    const IPlaylistItemPtr& iFinalItemA, const IPlaylistItemPtr& iFinalItemB,
                    const IFilePlaylistItemPtr& iFinalItemMic, IFilePlaylistItemPtr& oVoiceTrack);
