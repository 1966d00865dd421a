#pragma once

#include "GUI/Controls/ButtonSkin.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "GUI/ToolWindows/Buttons/ButtonStyle.h"

#include <array>

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class TSkinnedButton;

// "Extended Button": a skinned button with a caption, colours and a font for each of its
// five states. As a push button a click runs the activate actions; as a toggle it latches
// and runs the activate actions when it goes on and the deactivate actions when it goes off.
// Remotes switch it by its remote ID, running the actions too only when so set. The latch
// is never stored: each applying of the settings sets it to the state at start.
class TALButtonToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TALButtonToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("ExtendedButton"),
                 ClassDescriptionAttribute("Extended Button"))
public:
    TALButtonToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TALButtonToolWindowForm() override;

    TToolWindowCapabilities GetCapabilities() const override {
        return {TToolWindowCapability::twcExecuteCommand};
    }
    // "Extended Button (default caption)".
    QString GetCaption() const override;
    // The largest font of the states, the button's frame and the border above and below.
    int GetPreferredHeight() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    TButtonStyle GetStyle() const { return fStyle; }
    // Push style clears the latch.
    void SetStyle(TButtonStyle iValue);
    bool GetLatched() const { return fLatched; }
    bool GetDefaultActive() const { return fDefaultActive; }
    void SetDefaultActive(bool iValue) { fDefaultActive = iValue; }
    bool GetExecuteActions() const { return fExecuteActions; }
    void SetExecuteActions(bool iValue) { fExecuteActions = iValue; }
    const QString& GetDefaultCaption() const { return fDefaultCaption; }
    void SetDefaultCaption(const QString& iValue);
    QString GetStateCaption(TButtonState iState) const { return fStateCaptions[std::size_t(iState)]; }
    void SetStateCaption(TButtonState iState, const QString& iValue);
    const IActionListPtr& GetActivateActions() const { return fActivateActions; }
    const IActionListPtr& GetDeactivateActions() const { return fDeactivateActions; }
    TALButtonSkin& GetSkin() { return fSkin; }
    TSkinnedButton* GetButton() const { return btnButton; }

    // The state the button shows now and the caption it shows in it.
    TButtonState GetPaintState() const;
    QString GetPaintCaption() const;
    // A click as the operator makes it.
    void Click();

protected:
    void DoExecuteCommand(const QString& iCommand) override;

private:
    void Switch(bool iOn, bool iRunActions);
    void BeforePaint(TSkinnedButton& ioButton);

    TButtonStyle fStyle = TButtonStyle::bsButton;
    bool fLatched = false;
    bool fDefaultActive = false;
    bool fExecuteActions = false;
    QString fDefaultCaption;
    std::array<QString, EnumCount<TButtonState>()> fStateCaptions;
    IActionListPtr fActivateActions;
    IActionListPtr fDeactivateActions;
    TALButtonSkin fSkin;
    TSkinnedButton* btnButton;
};
