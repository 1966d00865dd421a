#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class QPlainTextEdit;
class QRadioButton;

// The settings dialog of the comment viewer: a demo comment that previews the text box's
// font, background colour and alignment.
class TCommentViewerToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TCommentViewerToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TCommentViewerToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                       TBaseToolWindowForm* iForm);

    // 2 for a comment viewer, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    QPlainTextEdit* GetPreview() const { return memPreview; }
    QRadioButton* GetAlignmentButton(int iIndex) const { return rbAlignment[iIndex]; }

private:
    void ShowLook();
    Qt::Alignment ChosenAlignment() const;

    TFontSettings fFont;
    TColor fBackgroundColor = 0;
    QPlainTextEdit* memPreview;
    QRadioButton* rbAlignment[3];
};
