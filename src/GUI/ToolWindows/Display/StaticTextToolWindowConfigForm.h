#pragma once

#include "GUI/ToolWindows/Display/BaseTextToolWindowConfigForm.h"

class QComboBox;
class QLineEdit;

// The settings dialog of the static text: the text (previewed as it is typed) and the
// command a click runs, chosen from the program's commands or typed freely.
class TStaticTextToolWindowConfigForm : public TBaseTextToolWindowConfigForm {
    ONDALIS_FORM(TStaticTextToolWindowConfigForm, TBaseTextToolWindowConfigForm)
public:
    TStaticTextToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                    TBaseToolWindowForm* iForm);

    // 3 for a static text, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    QLineEdit* GetTextEdit() const { return edText; }
    QComboBox* GetCommandBox() const { return cbClickCommand; }

protected:
    void FormCreate() override;

private:
    QLineEdit* edText;
    QComboBox* cbClickCommand;
};
