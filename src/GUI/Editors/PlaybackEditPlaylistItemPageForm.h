#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

class IAutoCueEngine;
using IAutoCueEnginePtr = std::shared_ptr<IAutoCueEngine>;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class TEditActionListForm;
class TUpDownButtons;

// The tab "Playback": the item's options, timing and fixed time, fade, amplification,
// tempo and pitch, the actions on start and stop, and the normalizing of its file.
// Amplification, tempo and pitch go into the item as soon as they are edited.
class TPlaybackEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TPlaybackEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("Playback"), ClassDescriptionAttribute("Playback"),
                 ClassPriorityAttribute(2))
public:
    TPlaybackEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TPlaybackEditPlaylistItemPageForm() override;

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;
    void ItemChange(int iDetails) override;

    // What leaving each edit does.
    void AmplificationEditingFinished();
    void TempoEditingFinished();
    void PitchEditingFinished();
    void Normalize();

    QListWidget* clbOptions;
    QGroupBox* gbSettings;
    QSpinBox* udFadeDuration;
    QLineEdit* edAmplification;
    TUpDownButtons* udAmplification;
    QLineEdit* edTempo;
    TUpDownButtons* udTempo;
    QLineEdit* edPitch;
    TUpDownButtons* udPitch;
    QPushButton* btnNormalize;
    QComboBox* cbTiming;
    QTimeEdit* dtpFixTime;
    QCheckBox* cbHourlyFixedTime;
    QLineEdit* edFixTimeFrame;
    QGroupBox* gbStartActions;
    QGroupBox* gbStopActions;

    TEditActionListForm* GetStartActionsForm() const { return fStartActionsForm; }
    TEditActionListForm* GetStopActionsForm() const { return fStopActionsForm; }
    // The item options in the order of the list's rows.
    static const std::vector<int>& OptionRows();

protected:
    void FormCreate() override;
    void DoLoadItem() override;
    void DoSaveItem() override;
    void DoReleaseItem() override;

private:
    void ApplyTimingRule();
    void StepAmplification(double iStep);
    void StepPercent(QLineEdit* iEdit, double iStep, bool iTempo);

    IAutoCueEnginePtr fAutoCueEngine;
    TEditActionListForm* fStartActionsForm = nullptr;
    TEditActionListForm* fStopActionsForm = nullptr;
};
