#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;

// The cartwall's switch, grid, numbering, start mode, timing and window, read when the playout
// next starts. It keeps the cartwall's device slots and the cart player count of the engine
// information in step with the grid while it is edited.
class TCartwallGeneralConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TCartwallGeneralConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TCartwallGeneralConfigPageForm"))
public:
    TCartwallGeneralConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QCheckBox* GetEnabledBox() const { return cbEnabled; }
    QSpinBox* GetPlayerCountXEdit() const { return udPlayerCountX; }
    QSpinBox* GetPlayerCountYEdit() const { return udPlayerCountY; }
    QLabel* GetPlayerCountLabel() const { return lblPlayerCount; }
    QComboBox* GetNumberingList() const { return cbNumbering; }
    QComboBox* GetOnAirModeList() const { return cbDefaultOnAirMode; }
    QSpinBox* GetEOFWarningEdit() const { return udEOFWarning; }
    QSpinBox* GetFadeDurationEdit() const { return udFadeDuration; }
    QComboBox* GetTimeFormatList() const { return cbTimeFormatRemain; }
    QComboBox* GetPositionList() const { return cbPosition; }
    QListWidget* GetWindowOptionsList() const { return clbWindowOptions; }

private:
    void UpdateCartPlayers();

    QCheckBox* cbEnabled;
    QSpinBox* udPlayerCountX;
    QSpinBox* udPlayerCountY;
    QLabel* lblPlayerCount;
    QComboBox* cbNumbering;
    QComboBox* cbDefaultOnAirMode;
    QSpinBox* udEOFWarning;
    QSpinBox* udFadeDuration;
    QComboBox* cbTimeFormatRemain;
    QComboBox* cbPosition;
    QListWidget* clbWindowOptions;
};
