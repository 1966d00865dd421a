#pragma once

#include "GUI/Controls/ButtonSkin.h"
#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

#include <array>

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TALButtonToolWindowForm;
class TEditActionListForm;
class TSkinnedButton;

// The settings dialog of the extended button: on "Appearance" a live preview and a tab per
// button state (caption, background, border, font) over a copy of the skin, and the general
// switches; on "Actions" the two action lists, edited as copies.
class TALButtonToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TALButtonToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TALButtonToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                  TBaseToolWindowForm* iForm);

    // 2 for an extended button, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    TSkinnedButton* GetPreview() const { return btnPreview; }
    QTabWidget* GetStateTabs() const { return tcStates; }
    QLineEdit* GetStateCaptionEdit(TButtonState iState) const { return fStates[std::size_t(iState)].Caption; }
    QLineEdit* GetDefaultCaptionEdit() const { return edDefaultCaption; }
    QRadioButton* GetButtonStyleButton() const { return rbButton; }
    QRadioButton* GetToggleStyleButton() const { return rbToggle; }
    QCheckBox* GetDefaultActiveBox() const { return cbDefaultActive; }
    QCheckBox* GetExecuteActionsBox() const { return cbExecuteActions; }
    TALButtonSkin& GetEditedSkin() { return fSkin; }
    const IActionListPtr& GetEditedActivateActions() const { return fActivateActions; }
    const IActionListPtr& GetEditedDeactivateActions() const { return fDeactivateActions; }
    // The preview's look for the selected state tab.
    void UpdatePreview();

protected:
    void FormCreate() override;

private:
    struct TStateControls {
        QLineEdit* Caption = nullptr;
        QLabel* Color = nullptr;
        QLabel* BorderColor = nullptr;
    };
    TALButtonToolWindowForm* ButtonWindow() const;
    TButtonState SelectedState() const;
    void ShowSwatches();

    TALButtonSkin fSkin;
    IActionListPtr fActivateActions;
    IActionListPtr fDeactivateActions;
    std::array<TStateControls, EnumCount<TButtonState>()> fStates;
    TSkinnedButton* btnPreview;
    QTabWidget* tcStates;
    QLineEdit* edDefaultCaption;
    QRadioButton* rbButton;
    QRadioButton* rbToggle;
    QCheckBox* cbDefaultActive;
    QCheckBox* cbExecuteActions;
    QWidget* tsActions;
    TEditActionListForm* fActivateForm = nullptr;
    TEditActionListForm* fDeactivateForm = nullptr;
};
