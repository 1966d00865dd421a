#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include "Classes/Config/FontSettings.h"

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class QPushButton;

// "Simple Button": a push button filling the window that runs its action list when it is
// clicked or pressed by the command PRESS under its remote ID. Commands also enable and
// disable it and change its caption and font until the settings are applied again.
class TButtonToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TButtonToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("Button"),
                 ClassDescriptionAttribute("Simple Button"))
public:
    TButtonToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TButtonToolWindowForm() override;

    TToolWindowCapabilities GetCapabilities() const override {
        return {TToolWindowCapability::twcExecuteCommand};
    }
    // "Simple Button (caption)".
    QString GetCaption() const override;
    // A line of the button's font, the button's frame and the border above and below.
    int GetPreferredHeight() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    QPushButton* GetButton() const { return btnButton; }
    const IActionListPtr& GetActions() const { return fActions; }
    const TFontSettings& GetButtonFont() const { return fFont; }
    void SetButtonFont(const TFontSettings& iFont);
    QString GetButtonCaption() const;
    void SetButtonCaption(const QString& iCaption);
    // Runs the actions without waiting for them.
    void Press();

protected:
    void DoExecuteCommand(const QString& iCommand) override;

private:
    IActionListPtr fActions;
    TFontSettings fFont;
    QPushButton* btnButton;
};
