#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TButtonToolWindowForm;
class TEditActionListForm;

// The settings dialog of the simple button: its caption and font with a preview on the
// page "Appearance", and its actions, edited as a copy, on the page "Actions".
class TButtonToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TButtonToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TButtonToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                TBaseToolWindowForm* iForm);

    // 2 for a simple button, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    QPushButton* GetPreview() const { return btnPreview; }
    QLineEdit* GetTextEdit() const { return edText; }
    const IActionListPtr& GetEditedActions() const { return fActions; }
    const TFontSettings& GetPreviewFont() const { return fFont; }
    void SetPreviewFont(const TFontSettings& iFont);

protected:
    void FormCreate() override;

private:
    TButtonToolWindowForm* ButtonWindow() const;

    TFontSettings fFont;
    IActionListPtr fActions;
    QGroupBox* gbButton;
    QPushButton* btnPreview;
    QLineEdit* edText;
    QWidget* tsActions;
    TEditActionListForm* fActionForm = nullptr;
};
