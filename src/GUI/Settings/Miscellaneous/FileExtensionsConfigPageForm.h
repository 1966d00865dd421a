#pragma once

#include "Classes/Routines/DesktopFileTypes.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <vector>

class QGroupBox;
class QPushButton;

// Registers the program's own file types with the desktop, so that their files show the
// program's icons and desktops and desktop templates open in it by a double-click, and
// removes these registrations again. It holds no settings: its buttons act at once.
class TFileExtensionsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TFileExtensionsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TFileExtensionsConfigPageForm"))
public:
    TFileExtensionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    // The program's types in the order of their registration.
    static std::vector<TDesktopFileType> FileTypes();

    // Where the registrations go; the user's data folder of the environment unless set.
    void SetDesktopFileTypes(const TDesktopFileTypes& iValue) { fDesktop = iValue; }
    const TDesktopFileTypes& GetDesktopFileTypes() const { return fDesktop; }

    QPushButton* GetRegisterButton() const { return btnRegisterExtensions; }
    QPushButton* GetUnregisterButton() const { return btnUnregisterExtensions; }

    // The buttons' commands. Register asks before it takes over an extension that is
    // claimed already; a No ends the sequence without a message. A failure is shown.
    void RegisterClicked();
    void UnregisterClicked();

private:
    TDesktopFileTypes fDesktop;
    QGroupBox* gbFileExtensions;
    QPushButton* btnRegisterExtensions;
    QPushButton* btnUnregisterExtensions;
};
