#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "GUI/Settings/Remotes/CommandBindingGrid.h"
#include "modules/CoreRemote/BaseHotkeyRemote.h"

class QKeySequenceEdit;
class QPushButton;

// The hotkey remotes' dialog: a row per entry (the shortcut, and the command with the
// instance's commands to pick from), and a shortcut input to add rows with. A shortcut that
// has a row already selects that row instead of adding a second.
class TBaseHotkeyRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseHotkeyRemoteConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IBaseHotkeyRemote>())
public:
    TBaseHotkeyRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    TCommandBindingGrid* GetKeys() const { return vleKeys; }
    QKeySequenceEdit* GetHotkey() const { return hkHotkey; }
    QPushButton* GetAddButton() const { return btnAdd; }
    QPushButton* GetDeleteButton() const { return btnDelete; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void AddRow(std::uint16_t iCode, const QString& iCommand);
    void AddClicked();

    TCommandBindingGrid* vleKeys;
    QPushButton* btnDelete;
    QKeySequenceEdit* hkHotkey;
    QPushButton* btnAdd;
};
