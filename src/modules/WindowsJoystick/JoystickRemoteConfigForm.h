#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/WindowsJoystick/JoystickRemote.h"

#include <vector>

class QComboBox;
class QTabWidget;
class TKeyedCommandEditor;

// The joystick remote's dialog: the controller, out of those attached now, and a command for
// each of its buttons being pressed and released. A remote whose controller is not attached
// keeps its controller and its commands through OK.
class TJoystickRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TJoystickRemoteConfigForm, TBaseConfigForm)
public:
    TJoystickRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetJoystickBox() const { return cbJoystick; }
    QTabWidget* GetPages() const { return pcButtons; }
    TKeyedCommandEditor* GetDownEditor() const { return vleDown; }
    TKeyedCommandEditor* GetUpEditor() const { return vleUp; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    TJoystickRemote& Remote() const;
    // Opens the chosen controller a moment for its number of buttons; its error is raised.
    void JoystickChanged();

    IJoystickSystemPtr fSystem;
    std::vector<TJoystickInfo> fJoysticks;
    QStringList fStoredDown;
    QStringList fStoredUp;
    QComboBox* cbJoystick;
    QTabWidget* pcButtons;
    TKeyedCommandEditor* vleDown;
    TKeyedCommandEditor* vleUp;
};
