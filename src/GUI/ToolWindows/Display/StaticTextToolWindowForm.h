#pragma once

#include "GUI/ToolWindows/Display/BaseTextToolWindowForm.h"

// "Static Text": a line of text whose text, colours and font remotes may change by its
// remote ID, and whose click runs a command of the command language. What commands change
// lasts until the settings are applied again.
class TStaticTextToolWindowForm : public TBaseTextToolWindowForm {
    ONDALIS_FORM(TStaticTextToolWindowForm, TBaseTextToolWindowForm, ClassIDAttribute("StaticText"),
                 ClassDescriptionAttribute("Static Text"))
public:
    TStaticTextToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    TToolWindowCapabilities GetCapabilities() const override {
        return {TToolWindowCapability::twcExecuteCommand};
    }
    // "Static Text (text)".
    QString GetCaption() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    const QString& GetClickCommand() const { return fClickCommand; }
    void SetClickCommand(const QString& iValue) { fClickCommand = iValue; }

protected:
    void DoExecuteCommand(const QString& iCommand) override;
    void PanelClicked() override;

private:
    QString fClickCommand;
};
