#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <array>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class IAutoCueModule;

// The automatic cue search of new items: which of cue-in, fade-out and cue-out it looks for,
// the level that counts as audio for each, and the longest fade from fade-out to cue-out.
// Save gives them to the module at once; a field that is no whole number of its up-down's
// range is refused on the page and nothing is applied.
class TAutoCueConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TAutoCueConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TAutoCueConfigPageForm"))
public:
    static constexpr int cMinThreshold = -255;
    static constexpr int cMaxThreshold = 0;
    static constexpr int cMaxFadeLength = 32767;
    // Cue-in, fade-out, cue-out: the rows of the page.
    static constexpr std::array<TCuePositionType, 3> cTypes = {
        TCuePositionType::ptCueIn, TCuePositionType::ptFadeOut, TCuePositionType::ptCueOut};

    TAutoCueConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    // Row i of cTypes.
    QCheckBox* GetEnabledBox(int i) const { return fRows[size_t(i)].Enabled; }
    QLineEdit* GetThresholdEdit(int i) const { return fRows[size_t(i)].Edit; }
    QSpinBox* GetThresholdUpDown(int i) const { return fRows[size_t(i)].UpDown; }
    QCheckBox* GetLimitBox() const { return cbLimitFadeLength; }
    QLineEdit* GetMaxFadeLengthEdit() const { return edMaxFadeLength; }
    // The refusal the page shows, empty while there is none.
    QString GetErrorText() const;

private:
    struct TRow {
        QCheckBox* Enabled = nullptr;
        QLineEdit* Edit = nullptr;
        QSpinBox* UpDown = nullptr;
    };

    // A line edit with the arrows of an up-down beside it that follow each other.
    void AddNumberField(QWidget* iParent, QHBoxLayout* iLayout, const QString& iName, int iMin, int iMax,
                        const QString& iUnit, QLineEdit*& oEdit, QSpinBox*& oUpDown);
    // The field's whole number within its up-down's range; otherwise the page shows why and
    // the save is aborted.
    int CheckedNumber(QLineEdit* iEdit, QSpinBox* iUpDown);

    std::shared_ptr<IAutoCueModule> fModule;
    std::array<TRow, 3> fRows;
    QCheckBox* cbLimitFadeLength;
    QLineEdit* edMaxFadeLength;
    QSpinBox* udMaxFadeLength;
    QLabel* lblError;
};
